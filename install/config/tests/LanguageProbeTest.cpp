#include "install/config/Languages.h"

#include "install/app/Globals.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {

const char kModelIni[] = "[Scanner Not Found]\r\n"
                         "1033=No scanner,Connect the scanner.\r\n"
                         "1041=No scanner (ja),Connect it.\r\n"
                         "DEFAULT=1033\r\n";

} // namespace

TEST(LanguageProbe, UserLanguageOrItsFirstKnownVariant) {
    TempFolder folder;
    const std::string modelIni = folder.Write("Model.ini", kModelIni);
    struct Case {
        int user, probed;
        const char* code;
    } cases[] = {
        {2057, 1033,
         "1033"}, // English (United Kingdom) reaches English (United States) through 9, 265, 521, 777
        {1041, 1041, "1041"},
        {1031, 1031, "1031"}, // no variant of German known: the user's language stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.probed, ProbeLanguage(c.user, modelIni)) << c.user;
        EXPECT_EQ(c.code, LanguageCode) << c.user;
    }
    EXPECT_EQ(2057, ProbeLanguage(2057, folder.Path() + "nosuch.ini"));
    EXPECT_EQ("2057", LanguageCode);
}

// The process's user language comes from LC_ALL (en_GB.UTF-8 for this test program).
TEST(LanguageProbe, ReadsTheUsersLanguageAndTheProgramsModelIni) {
    ASSERT_EQ(2057, GetUserDefaultLangID());
    TempFolder folder;
    folder.Write("Model.ini", kModelIni);
    ProgramFolder = folder.Path();
    EXPECT_EQ(1033, ProbeLanguage());
    EXPECT_EQ("1033", LanguageCode);
    ProgramFolder.clear();
}
