#include "install/screens/FolderPath.h"

#include <gtest/gtest.h>

namespace {

TEST(FolderPath, TheBrowsersChoiceAsTheInstallationFolder) {
    const LeadByteTable single;
    const LeadByteTable sjis = LeadByteTable::FromRanges({{0x81, 0x9F}, {0xE0, 0xFC}});
    const struct {
        const char* chosen;
        bool namesFile;
        const LeadByteTable* lead;
        const char* folder;
    } cases[] = {
        {"C:\\", false, &single, "C:"},
        {"C:\\Program Files\\Veltra", false, &single, "C:\\Program Files\\Veltra"},
        {"D:\\Apps\\\\", false, &single, "D:\\Apps\\"}, // one backslash goes
        {"C:\\Apps\\readme.txt", true, &single, "C:\\Apps"},
        {"readme.txt", true, &single, "readme.txt"},
        // 0x95 0x5C is one character whose trail byte is a backslash's: it stays whole.
        {"C:\\\x95\x5c", false, &sjis, "C:\\\x95\x5c"},
        {"C:\\\x95\x5c\\file", true, &sjis, "C:\\\x95\x5c"},
        {"C:\\\x95\x5c", false, &single, "C:\\\x95"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstallPathFromChoice(c.chosen, c.namesFile, *c.lead), c.folder) << c.chosen;
}

} // namespace
