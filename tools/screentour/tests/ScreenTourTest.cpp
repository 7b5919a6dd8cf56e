// The preview's tour of the sample disc in one language: a screenshot of every screen of every
// model, listed for the contact sheet, and the sheet that shows them; what the tour finds on the
// screens of broken copies of the disc.
#include "install/app/tests/FixtureDisc.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Registry.h"
#include "testsupport/TempFolder.h"
#include "tools/screentour/ContactSheet.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string Tour() {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string path = self;
    return path.substr(0, path.find_last_of('\\')) + "\\screen_tour.exe"; // built beside this test
}

// The tour's exit status, or -1 when it did not end in time.
int TourStatus(const std::vector<std::string>& arguments) {
    std::vector<std::string> line = {Tour()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    testsupport::ChildProcess tour;
    if (!tour.start(testsupport::commandLine(line)) || !tour.waitForExit(180000))
        return -1;
    return static_cast<int>(tour.exitCode());
}

bool RunTour(const std::vector<std::string>& arguments) {
    return TourStatus(arguments) == 0;
}

// Every finding of the shots of that screen.
std::vector<std::string> FindingsOf(const std::vector<PreviewShot>& shots, const std::string& screen) {
    std::vector<std::string> findings;
    for (const PreviewShot& shot : shots)
        if (shot.screen == screen)
            findings.insert(findings.end(), shot.findings.begin(), shot.findings.end());
    return findings;
}

bool AnyStartsWith(const std::vector<std::string>& findings, const std::string& start) {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const std::string& f) { return f.compare(0, start.size(), start) == 0; });
}

bool AnyContains(const std::vector<std::string>& findings, const std::string& part) {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

// A copy of the sample disc with one model (SD3200), so a tour of it is short.
void KeepOnlyTheFirstScanDesk(FixtureDisc& disc) {
    for (const std::string& model : disc.Models())
        if (model != "SD3200")
            disc.SetModelIni("MODEL", model.c_str(), nullptr);
}

std::vector<PreviewShot> TourOf(const std::string& disc, const std::string& code, const std::string& output) {
    EXPECT_EQ(TourStatus({"tour", disc, output, code}), 0);
    return ReadShotLines(ReadFile(output + "shots.txt"));
}

} // namespace

TEST(ScreenTour, EveryScreenOfEveryModelInOneLanguageAndTheirSheet) {
    testsupport::TempFolder output;
    ASSERT_TRUE(RunTour({"tour", DISC_DIR, output.Path(), "1033"}));
    const std::vector<PreviewShot> shots = ReadShotLines(ReadFile(output.Path() + "shots.txt"));
    std::set<std::string> models, screens;
    size_t choices = 0;
    for (const PreviewShot& shot : shots) {
        EXPECT_EQ(shot.language, "1033 English");
        EXPECT_EQ(shot.findings, std::vector<std::string>{}) << shot.file; // every text fits
        const std::string png = ReadFile(output.Path() + shot.file);
        EXPECT_EQ(png.substr(1, 3), "PNG") << shot.file;
        if (shot.screen == "Model choice") {
            ++choices;
            continue;
        }
        models.insert(shot.model);
        screens.insert(shot.screen);
    }
    EXPECT_EQ(choices, 1u); // shown before any model is chosen: once per language
    EXPECT_EQ(models, (std::set<std::string>{"DF60", "SD3200", "SD4800"}));
    EXPECT_EQ(screens,
              (std::set<std::string>{"Main menu", "Install type", "Standard selection", "Custom selection",
                                     "Compact selection", "Completion", "Documents"}));
    EXPECT_EQ(shots.size(), models.size() * screens.size() + 1);

    // The tour installed the compact list of each model, and left nothing of it installed.
    for (const char* key : {"Software\\Veltra\\DocuFeed 60", "Software\\Veltra\\ScanDesk 3200",
                            "Software\\Veltra\\ScanDesk 4800 Photo", "Software\\Veltra\\Trigdesk"})
        EXPECT_FALSE(testsupport::registryKeyExists(HKEY_LOCAL_MACHINE, key)) << key;

    ASSERT_TRUE(RunTour({"sheet", output.Path(), "Sample disc"}));
    const std::string sheet = ReadFile(output.Path() + "index.html");
    size_t images = 0;
    for (size_t at = sheet.find("<img "); at != std::string::npos; at = sheet.find("<img ", at + 1))
        ++images;
    EXPECT_EQ(images, shots.size());
}

// A disc author's faults, each where a person would have to spot it: a button caption longer than
// its button; a text longer than its label, whose last lines are left out; and, with no language library on
// the disc, the program's own templates, whose restart choices lie over the completion picture and whose
// language list reaches a pixel past the main menu's bottom edge. The sheet frames those screens and its
// command fails.
TEST(ScreenTour, FaultsOfABrokenCopyAreFoundAndFailTheSheet) {
    FixtureDisc disc("screen-tour-broken");
    ASSERT_TRUE(disc.Ready());
    KeepOnlyTheFirstScanDesk(disc);
    disc.SetText("English", "INSTALL", "SOFTWARE", "$03,Install the scanner software with every application");
    std::string welcome = "$02,";
    for (int i = 0; i < 9; ++i)
        welcome += "Welcome to the setup of your scanner. ";
    disc.SetText("English", "INSTALL", "STATICTEXT", welcome.c_str());
    for (const char* language : {"English", "German", "Japanese"})
        disc.RemoveFile(std::string("SD3200\\") + language + "\\Language.Dll");
    testsupport::TempFolder output;
    const std::vector<PreviewShot> shots = TourOf(disc.Root(), "1033", output.Path());

    const std::vector<std::string> menu = FindingsOf(shots, "Main menu");
    EXPECT_TRUE(
        AnyStartsWith(menu, "control 1001 (Button) \"Install the scanner software with every ...\": the text "
                            "is cut off, "))
        << ::testing::PrintToString(menu);
    EXPECT_TRUE(AnyStartsWith(menu, "control 1008 (ComboBox) runs off the screen, 1 px past the bottom edge"))
        << ::testing::PrintToString(menu);
    EXPECT_TRUE(
        AnyStartsWith(menu, "control 1055 (Static): the text is cut off, \"your scanner. Welcome to the "))
        << ::testing::PrintToString(menu);
    const std::vector<std::string> completion = FindingsOf(shots, "Completion");
    EXPECT_EQ(completion,
              (std::vector<std::string>{"control 1056 (Button) lies over control 1059 (Static)",
                                        "control 1057 (Button) lies over control 1059 (Static)"}));
    EXPECT_TRUE(FindingsOf(shots, "Documents").empty());

    EXPECT_EQ(TourStatus({"sheet", output.Path(), "Broken copy"}), 1);
    const std::string sheet = ReadFile(output.Path() + "index.html");
    EXPECT_NE(sheet.find("<td class=\"finding\" id=\"sd3200-1033-completion.png\">"), std::string::npos);
    EXPECT_EQ(sheet.find("<td class=\"finding\" id=\"sd3200-1033-documents.png\">"), std::string::npos);
}

// Run on a Japanese system (code page 932): the sample disc's Japanese screens draw every
// character, the completion screen's "System" font included, and every model name fits the model
// choice; a Japanese folder given a Western language library draws its texts in a font without
// kanji.
TEST(ScreenTourJapanese, EveryCharacterIsDrawnAndAWesternLibraryIsFound) {
    ASSERT_EQ(GetACP(), 932u);
    {
        testsupport::TempFolder output;
        const std::vector<PreviewShot> shots = TourOf(DISC_DIR, "1041", output.Path());
        EXPECT_EQ(shots.size(), 3u * 7u + 1u);
        for (const PreviewShot& shot : shots)
            EXPECT_EQ(shot.findings, std::vector<std::string>{}) << shot.file;
    }
    FixtureDisc disc("screen-tour-western-library");
    ASSERT_TRUE(disc.Ready());
    KeepOnlyTheFirstScanDesk(disc);
    ASSERT_TRUE(CopyFileA(disc.Path("SD3200\\German\\Language.Dll").c_str(),
                          disc.Path("SD3200\\Japanese\\Language.Dll").c_str(), FALSE));
    testsupport::TempFolder output;
    const std::vector<PreviewShot> shots = TourOf(disc.Root(), "1041", output.Path());
    const std::vector<std::string> menu = FindingsOf(shots, "Main menu");
    EXPECT_TRUE(AnyContains(menu, "\": the font \"Microsoft Sans Serif\" has no glyph for \""))
        << ::testing::PrintToString(menu);
}
