// The preview's tour of the sample disc in one language: a screenshot of every screen of every
// model, listed for the contact sheet, and the sheet that shows them.
#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Registry.h"
#include "testsupport/TempFolder.h"
#include "tools/screentour/ContactSheet.h"

#include <gtest/gtest.h>

#include <windows.h>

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

bool RunTour(const std::vector<std::string>& arguments) {
    std::vector<std::string> line = {Tour()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    testsupport::ChildProcess tour;
    return tour.start(testsupport::commandLine(line)) && tour.waitForExit(120000) && tour.exitCode() == 0;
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
