// The detection loop on a copy of the sample disc, in this process.
#include "install/detect/ModelDetection.h"

#include "install/app/Globals.h"
#include "install/app/tests/FixtureDisc.h"
#include "install/config/Stores.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Detection, ExaminesEveryModelsSettingsButReadsNoneOfTheirTexts) {
    FixtureDisc disc("detection");
    ASSERT_TRUE(disc.Ready());
    const std::vector<std::string> models = disc.Models();
    ASSERT_EQ(models.size(), 3u);
    disc.ConnectScanner(models[1]);
    ProgramFolder = disc.Root();
    ModelStore.Clear();
    ASSERT_TRUE(ModelStore.Load(disc.Path("Model.ini")));
    LanguageStore.Clear();
    LanguageStore.Value("SYSTEM", "TITLE") = "before the detection";

    LanguageLibraryState language;
    DetectModels("", 1033, language);
    EXPECT_EQ(FoundModels, std::vector<std::string>{models[1]});
    EXPECT_EQ(CurrentModel, models.back());
    EXPECT_EQ(DataFolder, disc.Root() + disc.ModelFolder(models.back()) + "\\");
    // The last model's settings stay loaded (the device record of a choice closed without one).
    EXPECT_NE(ApStore.Value("DEVICE", "INSTALL").find(disc.DeviceKey(models.back())), std::string::npos);
    EXPECT_EQ(LanguageStore.Value("SYSTEM", "TITLE"), "before the detection");
    EXPECT_EQ(language.library, nullptr);

    FoundModels.clear();
    ModelStore.Clear();
    ApStore.Clear();
    LanguageStore.Clear();
}

// A disc of 40 models, two of them connected: those two are found in key order, every model is
// examined (with a command line naming none, each one's device key exists afterwards), and the
// last one's device record stays loaded.
TEST(Detection, FindsTheConnectedModelsOfAFortyModelDisc) {
    FixtureDisc disc("detection-forty");
    ASSERT_TRUE(disc.Ready());
    const std::vector<std::string> original = disc.Models();
    const std::string sourceFolder = disc.ModelFolder(original.back());
    for (size_t i = original.size() + 1; i <= 40; ++i) {
        const std::string name = "ZZ" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        std::filesystem::create_directory(disc.Path(name));
        std::filesystem::copy_file(disc.Path(sourceFolder + "\\AP.INI"), disc.Path(name + "\\AP.INI"));
        disc.SetModelIni("MODEL", name.c_str(), name.c_str());
        disc.SetApIni(name, "DEVICE", "INSTALL",
                      ("1,%4\\" + disc.DeviceKey(name) + ",1,1,Driver\\Setup.exe,").c_str());
    }
    const std::vector<std::string> models = disc.Models();
    ASSERT_EQ(models.size(), 40u);
    disc.ConnectScanner(models[1]);
    disc.ConnectScanner("ZZ20");
    ProgramFolder = disc.Root();
    ModelStore.Clear();
    ASSERT_TRUE(ModelStore.Load(disc.Path("Model.ini")));

    LanguageLibraryState language;
    DetectModels("nomodel", 1033, language);
    EXPECT_EQ(FoundModels, (std::vector<std::string>{models[1], "ZZ20"}));
    EXPECT_EQ(CurrentModel, "ZZ40");
    EXPECT_EQ(LanguageCode, "1033");
    EXPECT_NE(ApStore.Value("DEVICE", "INSTALL").find(disc.DeviceKey("ZZ40")), std::string::npos);
    for (const std::string& model : models)
        EXPECT_TRUE(disc.ScannerRecorded(model)) << model;

    FoundModels.clear();
    ModelStore.Clear();
    ApStore.Clear();
    LanguageStore.Clear();
}
