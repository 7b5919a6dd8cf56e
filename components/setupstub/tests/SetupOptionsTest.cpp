#include "components/setupstub/SetupOptions.h"

#include <gtest/gtest.h>

TEST(SetupOptions, ReadsEveryOptionOfARecordsParameterField) {
    SetupOptions o;
    ASSERT_EQ(ParseSetupOptions("/key=\"HKLM\\Software\\Vendor\\Photo Desk\" /INSTALLED /Notify /SHOW=2500 "
                                "/EXIT=0x80000000 /TITLE=\"Photo Desk 5\" /DIR=\"C:\\Program Files\\V\" "
                                "/LANG=1041 /crash /Handover /MESSAGE=\"Test Done\"",
                                o),
              "");
    EXPECT_EQ(o.root, SetupOptions::Root::LocalMachine);
    EXPECT_EQ(o.keyPath, "Software\\Vendor\\Photo Desk");
    EXPECT_TRUE(o.writeInstalled);
    EXPECT_TRUE(o.notify);
    EXPECT_EQ(o.showMilliseconds, 2500u);
    EXPECT_EQ(o.exitCode, 0x80000000u);
    EXPECT_EQ(o.title, "Photo Desk 5");
    EXPECT_EQ(o.folder, "C:\\Program Files\\V");
    EXPECT_EQ(o.language, "1041");
    EXPECT_TRUE(o.crash);
    EXPECT_TRUE(o.handover);
    EXPECT_EQ(o.message, "Test Done");
}

TEST(SetupOptions, DefaultsWhenNothingIsGiven) {
    SetupOptions o;
    ASSERT_EQ(ParseSetupOptions("  \t ", o), "");
    EXPECT_EQ(o.root, SetupOptions::Root::None);
    EXPECT_FALSE(o.writeInstalled);
    EXPECT_FALSE(o.notify);
    EXPECT_FALSE(o.crash);
    EXPECT_FALSE(o.handover);
    EXPECT_EQ(o.message, "KestrixInstallation");
    EXPECT_EQ(o.showMilliseconds, 1500u);
    EXPECT_EQ(o.exitCode, 0u);
}

TEST(SetupOptions, LongRootNamesAndTheCurrentUser) {
    SetupOptions o;
    ASSERT_EQ(ParseSetupOptions("/KEY=HKEY_CURRENT_USER\\Software\\A", o), "");
    EXPECT_EQ(o.root, SetupOptions::Root::CurrentUser);
    EXPECT_EQ(o.keyPath, "Software\\A");
}

TEST(SetupOptions, RefusesWhatASetupCouldNotCarryOut) {
    for (const char* bad :
         {"/KEY=HKCR\\Software\\A", "/QUIET=1", "/KEY=HKLM", "/KEY=HKLM\\", "/SHOW=-5", "/SHOW=12x", "/EXIT=99999999999",
          "/INSTALLED", "/NOTIFY=1", "/UNKNOWN", "plain", "/TITLE=\"open quote", "/KEY"}) {
        SetupOptions o;
        EXPECT_NE(ParseSetupOptions(bad, o), "") << bad;
    }
}

TEST(SetupOptions, ArgumentsFollowTheProgramName) {
    EXPECT_EQ(ArgumentsOf("\"D:\\Apps\\Photo Desk\\Setup.exe\"  /SHOW=1"), "/SHOW=1");
    EXPECT_EQ(ArgumentsOf("Setup.exe /SHOW=1 /NOTIFY"), "/SHOW=1 /NOTIFY");
    EXPECT_EQ(ArgumentsOf("Setup.exe"), "");
    EXPECT_EQ(ArgumentsOf("\"unterminated"), "");
}
