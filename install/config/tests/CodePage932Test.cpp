// Runs with LC_ALL=ja_JP.UTF-8, which gives the process the ANSI code page 932 and the user
// language 1041.
#include "install/config/InstallKey.h"
#include "install/config/InstallerMacros.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/config/tests/CodePage932.h"
#include "install/config/tests/NamedKeysOracle.h"
#include "testsupport/TempFolder.h"
#include "install/config/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

using testsupport::TempFolder;

TEST(CodePage932, TheSystemCodePageIsJapanese) {
    ASSERT_EQ(932u, GetACP());
    EXPECT_TRUE(AnsiLeadBytes() == CodePage932());
    EXPECT_EQ(1041, GetUserDefaultLangID());
}

TEST(CodePage932, StoresKeepDoubleByteTextWhole) {
    TempFolder folder;
    // Section "s" + SJIS_DI, key "k" + SJIS_HO, value with a trail '\' before "n" and a real "\n".
    const std::string path =
        folder.Write("Language.ini", "[s" SJIS_DI "]\r\nk" SJIS_HO "=" SJIS_HYO "n\\n" SJIS_HO "\r\n"
                                     "[SYSTEM]\r\nTITLE=" SJIS_HYO "n\r\n");
    LanguageStore.Clear();
    ASSERT_TRUE(LanguageStore.Load(path));
    EXPECT_EQ(SJIS_HYO "n\n" SJIS_HO, LanguageStore.Value("S" SJIS_DI, "K" SJIS_HO));
    EXPECT_EQ(SJIS_HYO "n", LanguageStore.Value("SYSTEM", "TITLE"));
    EXPECT_EQ(nullptr, LanguageStore.Find("S" SJIS_A, "K" SJIS_HO)); // no trail byte was upper-cased
    LanguageStore.Clear();
}

TEST(CodePage932, RecordsWithDoubleByteTextExpandAndNameTheirKey) {
    TestRegistryKey parent(HKEY_CURRENT_USER, "Japanese");
    // A key name whose double-byte characters end in '\' and 'a'.
    const std::string keyName = parent.Path() + "\\" SJIS_HYO SJIS_DI;
    std::string record = SJIS_HYO ",%4\\" + keyName + ",0,1,Setup.exe,/L%DT";
    LanguageCode = "1041";
    EXPECT_EQ("Setup.exe", ExpandMacros(record));
    EXPECT_EQ("&" SJIS_HYO ",HKEY_CURRENT_USER\\" + keyName + ",@0,#1,Setup.exe,/L1041", record);
    EXPECT_EQ(kInstallKeyPresent, CheckInstallKey(record, false, kInstallKeyCreate));
    EXPECT_TRUE(parent.Exists("\\" SJIS_HYO SJIS_DI));
    EXPECT_EQ(kInstallKeyPresent, CheckInstallKey(record, false, kInstallKeyTest));
    LanguageCode.clear();
}

// Full-width letters have a case; a trail byte that is an ASCII letter is no letter of its own.
TEST(CodePage932, ANameFindsTheKeyThatTheSystemComparesEqualToIt) {
    const NamedKeyCase cases[] = {
        {"\x82\x60\x82\x61", "\x82\x81\x82\x82"}, // ＡＢ and ａｂ
        {"k" SJIS_DI, "K" SJIS_DI},
        {"K" SJIS_A, "K" SJIS_DI},
    };
    TempFolder folder;
    std::string text = "[CUSTOM]\r\n";
    for (const NamedKeyCase& c : cases)
        text += std::string(c.written) + "=" + c.name + "\r\n";
    const std::string path = folder.Write("Language.ini", text);
    IniStore store(AnsiLeadBytes());
    ASSERT_TRUE(store.Load(path));
    for (const NamedKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool same = OrdinalSameIgnoringCase(c.name, c.written);
        EXPECT_EQ(ValueNamed(store, "CUSTOM", c.name) != "(none)", same);
        if (IsAscii(c.name) && IsAscii(c.written)) {
            EXPECT_EQ(ValueNamed(store, "CUSTOM", c.name), ProfileValue(path, "CUSTOM", c.name));
        }
    }
    EXPECT_TRUE(OrdinalSameIgnoringCase(cases[0].name, cases[0].written));
    EXPECT_FALSE(OrdinalSameIgnoringCase(cases[2].name, cases[2].written));
}
