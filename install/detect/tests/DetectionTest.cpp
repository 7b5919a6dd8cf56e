// The detection loop on a copy of the sample disc, in this process.
#include "install/detect/ModelDetection.h"

#include "install/app/Globals.h"
#include "install/app/tests/FixtureDisc.h"
#include "install/config/Stores.h"

#include <gtest/gtest.h>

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
