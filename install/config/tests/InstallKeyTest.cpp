#include "install/config/InstallKey.h"

#include "install/config/InstallerMacros.h"
#include "install/config/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

namespace {

std::string Record(const char* root, const std::string& key) {
    return std::string("&1,") + root + "\\" + key + ",@0,#1,Setup.exe,/q";
}

} // namespace

TEST(CheckInstallKey, TestCreateAndInstalledModes) {
    TestRegistryKey app(HKEY_CURRENT_USER, "InstallKey");
    const std::string record = Record("HKEY_CURRENT_USER", app.Path());

    EXPECT_EQ(ERROR_FILE_NOT_FOUND, CheckInstallKey(record, false, kInstallKeyTest));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, CheckInstallKey(record, false, 3)); // acts as the test
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, CheckInstallKey(record, true, kInstallKeyInstalled));
    EXPECT_FALSE(app.Exists());

    EXPECT_EQ(kInstallKeyPresent, CheckInstallKey(record, false, kInstallKeyCreate));
    EXPECT_TRUE(app.Exists());
    EXPECT_EQ(kInstallKeyPresent, CheckInstallKey(record, false, kInstallKeyTest));
    EXPECT_EQ(kInstallKeyPresent, CheckInstallKey(record, false, kInstallKeyCreate));

    // An INSTALLED value is demanded by mode 2 or by the flag, in any mode.
    EXPECT_EQ(kInstallKeyNotInstalled, CheckInstallKey(record, false, kInstallKeyInstalled));
    EXPECT_EQ(kInstallKeyNotInstalled, CheckInstallKey(record, true, kInstallKeyTest));
    EXPECT_EQ(kInstallKeyNotInstalled, CheckInstallKey(record, true, kInstallKeyCreate));
    app.SetDword("INSTALLED", 0);
    EXPECT_EQ(kInstallKeyNotInstalled, CheckInstallKey(record, false, kInstallKeyInstalled));
    app.SetDword("INSTALLED", 1);
    EXPECT_EQ(kInstallKeyPresent, CheckInstallKey(record, false, kInstallKeyInstalled));
    EXPECT_EQ(kInstallKeyPresent, CheckInstallKey(record, true, kInstallKeyTest));
}

TEST(CheckInstallKey, ExpandedLocalMachineRecordCreatesItsKey) {
    TestRegistryKey device(HKEY_LOCAL_MACHINE, "DeviceKey");
    std::string record = "1,%5\\" + device.Path() + "\\Scanner,0,1,Setup.exe,/L%DT";
    ExpandMacros(record);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, CheckInstallKey(record, false, kInstallKeyTest));
    EXPECT_EQ(kInstallKeyPresent, CheckInstallKey(record, false, kInstallKeyCreate));
    EXPECT_TRUE(device.Exists("\\Scanner"));
    EXPECT_EQ(kInstallKeyPresent, CheckInstallKey(record, false, kInstallKeyTest));
}

TEST(CheckInstallKey, RecordsThatNameNoKey) {
    const char* records[] = {"",
                             "1",
                             "&1,%5\\Software\\X,@0,#1,S.exe,",
                             "&1,HKEY_CURRENT_USER,@0,#1,S.exe,",
                             "&1,HKEY_CURRENT_USER\\,@0,#1,S.exe,",
                             "&1,HKEY_LOCAL_MACHINE"};
    for (const char* record : records) {
        EXPECT_EQ(kInstallKeyNoRoot, CheckInstallKey(record, false, kInstallKeyCreate)) << record;
        EXPECT_EQ(kInstallKeyNoRoot, CheckInstallKey(record, true, kInstallKeyInstalled)) << record;
    }
    HKEY created;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", 0, KEY_READ, &created));
}
