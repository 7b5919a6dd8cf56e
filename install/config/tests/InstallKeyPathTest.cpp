#include "install/config/InstallKeyPath.h"

#include <gtest/gtest.h>

TEST(FindInstallKeyPath, RootAndKey) {
    struct Case {
        const char* record;
        bool found;
        RegistryRoot root;
        const char* key;
    } cases[] = {
        {"&1,HKEY_LOCAL_MACHINE\\Software\\Vendor\\App,@0,#1,S.exe,", true, RegistryRoot::LocalMachine,
         "Software\\Vendor\\App"},
        {"&1,HKEY_CURRENT_USER\\Software\\V", true, RegistryRoot::CurrentUser, "Software\\V"},
        // The current-user root is looked for first, wherever it stands.
        {"&1,HKEY_LOCAL_MACHINE\\A,@0,#1,S.exe,HKEY_CURRENT_USER\\B", true, RegistryRoot::CurrentUser, "B"},
        {"&1,%5\\Software\\V,@0,#1,S.exe,", false, RegistryRoot::CurrentUser, ""},
        {"", false, RegistryRoot::CurrentUser, ""},
        {"&1,HKEY_LOCAL_MACHINE", false, RegistryRoot::CurrentUser, ""},
        {"&1,HKEY_LOCAL_MACHINE\\,@0", false, RegistryRoot::CurrentUser, ""},
        {"&1,HKEY_LOCAL_MACHINE,@0,\\x", false, RegistryRoot::CurrentUser, ""},
    };
    for (const Case& c : cases) {
        auto path = FindInstallKeyPath(c.record, LeadByteTable());
        ASSERT_EQ(c.found, path.has_value()) << c.record;
        if (path) {
            EXPECT_EQ(c.root, path->root) << c.record;
            EXPECT_EQ(c.key, path->key) << c.record;
        }
    }
}
