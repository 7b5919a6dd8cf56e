// Runs with the ANSI code page 1252.
#include "install/config/tests/NamedKeysOracle.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::TempFolder;

TEST(AnsiCaseFold, ANameFindsTheKeyThatTheSystemComparesEqualToIt) {
    ASSERT_EQ(1252u, GetACP());
    // ASCII and Latin-1 in both cases; ß has no simple capital; Ÿ is 0x9F, ÿ 0xFF.
    const NamedKeyCase cases[] = {
        {"PHOTODESK", "PhotoDesk"},
        {"photodesk", "PhotoDesk"},
        {"caf\xE9", "CAF\xC9"},
        {"\xC6"
         "BLE",
         "\xE6"
         "ble"},
        {"STRASSE", "Stra\xDF"
                    "e"},
        {"stra\xDF"
         "e",
         "Stra\xDF"
         "e"},
        {"\x9F"
         "x",
         "\xFF"
         "X"},
        {"PHOTO", "PhotoDesk"},
    };
    TempFolder folder;
    std::string text = "[CUSTOM]\r\n";
    for (const NamedKeyCase& c : cases)
        text += std::string(c.written) + "=" + c.written + "\r\n";
    const std::string path = folder.Write("Language.ini", text);
    IniStore store;
    ASSERT_TRUE(store.Load(path));
    for (const NamedKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string found = ValueNamed(store, "CUSTOM", c.name);
        EXPECT_EQ(found, OrdinalSameIgnoringCase(c.name, c.written) ? c.written : "(none)");
        if (IsAscii(c.name) && IsAscii(c.written)) {
            EXPECT_EQ(found, ProfileValue(path, "CUSTOM", c.name));
        }
    }
    EXPECT_EQ(ValueNamed(store, "CUSTOM", "caf\xE9"), "CAF\xC9"); // the judge does fold beyond ASCII
}
