#include "install/runner/InstallPlan.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Disc {
    IniStore ap, language;
    std::set<std::string> installedKeys; // expanded key fields the installed check finds

    Disc() {
        ap.AddSectionLine("DEVICE", "INSTALL=1,%5\\Software\\Veltra\\Driver,1,1,Driver\\Setup.exe,/S");
        ap.AddSectionLine("DEVICE", "SIZES=40");
        ap.AddSectionLine("DEVICE", "QUIET=/q");
        language.AddSectionLine("CUSTOM", "DEVICE=$01,Scanner driver,The driver");
    }
    void App(const std::string& name, const std::string& record, const std::string& flag = "0") {
        if (!record.empty())
            ap.AddSectionLine("APPLICATION", name + "=" + record);
        ap.AddSectionLine("APPLICATION", name + " SIZES=10");
        ap.AddSectionLine("APPLICATION", name + " QUIET=/quiet");
        language.AddSectionLine("CUSTOM", name + "=$06," + flag + "," + name + " label,Installs it");
    }
    InstallPlan Plan(const std::string& option, std::set<std::string> unticked = {}, bool unattended = true,
                     CaseFold fold = nullptr) {
        language.AddSectionLine("CUSTOM", "OPTION=" + option);
        PlanSource source;
        source.ap = &ap;
        source.language = &language;
        source.type = InstallTypeOf(kCustomInstall);
        source.folder = "C:\\Scan";
        source.unattended = unattended;
        source.fold = std::move(fold);
        source.installed = [this](const PlanRow& row) { return installedKeys.count(row.record.key) > 0; };
        source.chosen = [unticked](const PlanRow& row) { return unticked.count(row.name) == 0; };
        return BuildInstallPlan(source);
    }
};

std::string Record(const std::string& disc, const std::string& name, const char* mode = "1",
                   const char* restart = "0") {
    return disc + ",%4\\Software\\Veltra\\" + name + "," + mode + "," + restart + ",Apps\\" + name +
           "\\Setup.exe,/S";
}

TEST(InstallPlan, EachRowIsReadOnceAndDecided) {
    Disc disc;
    disc.App("RUNS", Record("2", "RUNS", "0", "1"));
    disc.App("HAVE", Record("1", "HAVE"));
    disc.App("UNTICKED", Record("1", "UNTICKED"));
    disc.App("REQUIRED", Record("1", "REQUIRED"), "1");
    disc.App("SHORT", "1");
    disc.App("COMMAS", ",,,,,");
    disc.App("BLANKDISC", "1 ,%4\\Software\\Veltra\\B,1,0,Apps\\B\\Setup.exe,/S");
    disc.App("TWODIGITS", "12,%4\\Software\\Veltra\\T,1,0,Apps\\T\\Setup.exe,/S");
    disc.App("NORECORD", "");
    disc.App("AFTER", Record("1", "AFTER"));
    disc.installedKeys = {"HKEY_CURRENT_USER\\Software\\Veltra\\HAVE"};
    const InstallPlan plan =
        disc.Plan("RUNS,HAVE,UNTICKED,REQUIRED,SHORT,COMMAS,BLANKDISC,TWODIGITS,NORECORD,AFTER",
                  {"UNTICKED", "REQUIRED"});

    const struct {
        const char* name;
        RowDecision decision;
        std::string refusal;
    } expected[] = {
        {"RUNS", RowDecision::Run, ""},
        {"HAVE", RowDecision::InstalledSkipped, ""},
        {"UNTICKED", RowDecision::NotChosen, ""},
        {"REQUIRED", RowDecision::Run, ""}, // required rows ignore the ticks
        {"SHORT", RowDecision::Refused,
         "[APPLICATION]SHORT cannot be run: its record in ap.ini has fewer than five fields"},
        {"COMMAS", RowDecision::Refused,
         "[APPLICATION]COMMAS cannot be run: its record in ap.ini names no disc number"},
        {"BLANKDISC", RowDecision::Run, ""},
        {"TWODIGITS", RowDecision::Refused,
         "[APPLICATION]TWODIGITS cannot be run: its record in ap.ini names no disc number"},
        {"NORECORD", RowDecision::Refused, "[APPLICATION]NORECORD not found in ap.ini"},
        {"AFTER", RowDecision::Refused,
         "not listed: an earlier row of the list could not be built ([APPLICATION]NORECORD not found in "
         "ap.ini)"},
    };
    ASSERT_EQ(plan.applications.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(plan.applications[i].name, expected[i].name);
        EXPECT_EQ(plan.applications[i].decision, expected[i].decision);
        EXPECT_EQ(plan.applications[i].refusal, expected[i].refusal);
    }

    const InstallRecord& runs = plan.applications[0].record;
    EXPECT_EQ(runs.disc, "2");
    EXPECT_EQ(runs.key, "HKEY_CURRENT_USER\\Software\\Veltra\\RUNS");
    EXPECT_EQ(runs.runMode, kRunUntilMessage);
    EXPECT_TRUE(runs.restart);
    EXPECT_EQ(runs.program, "Apps\\RUNS\\Setup.exe");
    EXPECT_EQ(runs.parameters, "/S /quiet");
    EXPECT_EQ(plan.applications[0].label, "RUNS label");
    EXPECT_EQ(plan.applications[6].record.disc, "1"); // the blank after the digit is no disc
    EXPECT_EQ(plan.device.record.parameters, "/S /q");
    EXPECT_EQ(plan.device.label, "Scanner driver");
    EXPECT_TRUE(plan.DeviceRuns());
    // The driver, the run rows and the chosen rows whose records are refused; not the unlisted ones.
    EXPECT_EQ(plan.NeededMegabytes(), 40 + 10 * 6);
}

// The list's names find their keys in any case, as the profile calls find keys; the rows keep the
// list's spelling. Beyond ASCII it takes the platform's fold (here: é and É only).
TEST(InstallPlan, AListSpellingItsNamesInAnyCaseGivesItsRows) {
    Disc disc;
    disc.App("PHOTODESK", Record("1", "PHOTODESK"));
    disc.App("DocuScan", Record("1", "DOCUSCAN"));
    disc.App("CAF\xC9", Record("1", "CAFE"));
    const CaseFold fold = [](const std::string& text) {
        std::u16string folded;
        for (const char c : text)
            folded += c == '\xE9' ? u'\xC9' : static_cast<char16_t>(toupper(static_cast<unsigned char>(c)));
        return folded;
    };
    for (const bool folding : {true, false}) {
        SCOPED_TRACE(folding ? "folded" : "ASCII only");
        const InstallPlan plan =
            disc.Plan("PhotoDesk,docuscan,caf\xE9", {"docuscan"}, true, folding ? fold : nullptr);
        ASSERT_EQ(plan.applications.size(), 3u);
        const PlanRow& photo = plan.applications[0];
        EXPECT_EQ(photo.name, "PhotoDesk");
        EXPECT_EQ(photo.place, "[APPLICATION]PhotoDesk");
        EXPECT_EQ(photo.label, "PHOTODESK label");
        EXPECT_EQ(photo.text, "$06,0,PHOTODESK label,Installs it");
        EXPECT_EQ(photo.record.parameters, "/S /quiet"); // its QUIET line
        EXPECT_EQ(photo.megabytes, 10);                  // its SIZES line
        EXPECT_EQ(photo.decision, RowDecision::Run);
        EXPECT_EQ(plan.applications[1].name, "docuscan");
        EXPECT_EQ(plan.applications[1].decision, RowDecision::NotChosen);
        const PlanRow& cafe = plan.applications[2];
        if (folding) {
            EXPECT_EQ(cafe.decision, RowDecision::Run);
            EXPECT_EQ(cafe.record.program, "Apps\\CAFE\\Setup.exe");
        } else {
            EXPECT_EQ(cafe.refusal, "[CUSTOM]caf\xE9 not found in Language.ini");
        }
    }
}

TEST(InstallPlan, TicksChangeThroughThePlanAndAnInteractivePlanHasNoQuietForms) {
    Disc disc;
    disc.App("ONE", Record("1", "ONE"));
    disc.App("MUST", Record("1", "MUST"), "1");
    InstallPlan plan = disc.Plan("ONE,MUST", {}, false);
    EXPECT_EQ(plan.applications[0].record.parameters, "/S");
    EXPECT_TRUE(SetChosen(plan.applications[0], false));
    EXPECT_EQ(plan.applications[0].decision, RowDecision::NotChosen);
    EXPECT_FALSE(SetChosen(plan.applications[1], false)); // required
    EXPECT_EQ(plan.NeededMegabytes(), 40 + 10);
    EXPECT_EQ(plan.Counts().ticked, 1);
}

TEST(InstallPlan, ThePredictionCountsWhatCanBeKnownBeforeRunning) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> apps;
        bool space, programsThere, restartSwitch, driverInstalled;
        int code;
    } cases[] = {
        {"everything runs", {{"A", Record("1", "A")}}, true, true, false, true, 0},
        {"a restart flag", {{"A", Record("1", "A", "1", "1")}}, true, true, false, true, 3010},
        {"a restart flag with /restart", {{"A", Record("1", "A", "1", "1")}}, true, true, true, true, 1641},
        {"a refused record", {{"A", Record("1", "A")}, {"B", "1"}}, true, true, false, true, 1603},
        {"a record that starts nothing", {{"A", Record("1", "A", "2")}}, true, true, false, true, 1603},
        {"a missing program", {{"A", Record("1", "A")}}, true, false, false, true, 1603},
        {"no space", {{"A", "1"}}, false, true, false, true, 112},
        {"the driver's restart flag", {}, true, true, false, false, 3010},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Disc disc;
        std::string option;
        for (const auto& [name, record] : c.apps) {
            disc.App(name, record);
            option += (option.empty() ? "" : ",") + name;
        }
        if (c.driverInstalled)
            disc.installedKeys.insert("HKEY_LOCAL_MACHINE\\Software\\Veltra\\Driver");
        const InstallPlan plan = disc.Plan(option);
        const PlanPrediction prediction = PredictRun(
            plan, c.space, [&](const PlanRow&) { return c.programsThere; }, c.restartSwitch);
        EXPECT_EQ(prediction.exitCode, c.code);
    }
}

} // namespace
