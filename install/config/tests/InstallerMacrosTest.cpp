#include "install/config/MachineFolders.h"

#include "install/app/Globals.h"
#include "install/config/InstallerMacros.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "testsupport/TempFolder.h"
#include "install/config/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {

// Points this process's HKEY_LOCAL_MACHINE at a key of the test, so that the Program Files value
// can be given or taken away without touching the machine's own.
class LocalMachineOverride {
  public:
    LocalMachineOverride() : m_key(HKEY_CURRENT_USER, "LocalMachine") {
        RegCreateKeyExA(HKEY_CURRENT_USER, m_key.Path().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &m_handle, nullptr);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_handle);
    }
    ~LocalMachineOverride() {
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(m_handle);
    }
    void SetProgramFiles(const char* folder) {
        RegSetKeyValueA(m_handle, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", REG_SZ,
                        folder, static_cast<DWORD>(strlen(folder) + 1));
    }

  private:
    TestRegistryKey m_key;
    HKEY m_handle = nullptr;
};

} // namespace

TEST(MachineFolders, DrivesAreThoseOfTheWindowsAndSystemFolders) {
    char windows[MAX_PATH], system[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(std::string(windows, 2), WindowsDrive());
    EXPECT_EQ(std::string(system, 2), SystemDrive());
    EXPECT_EQ(':', WindowsDrive()[1]);
}

TEST(MachineFolders, ProgramFilesFromTheRegistryOrTheDrive) {
    // The machine's own value: what a 32-bit program is given for its Program Files.
    EXPECT_EQ(0u, ProgramFilesFolder("X:").find("C:\\Program Files"));
    {
        LocalMachineOverride machine;
        EXPECT_EQ("X:\\Program Files", ProgramFilesFolder("X:")); // no key
        machine.SetProgramFiles("D:\\Apps");
        EXPECT_EQ("D:\\Apps", ProgramFilesFolder("X:"));

        std::string path = "%2\\Vendor\\Scanner";
        ExpandInstallPath(path);
        EXPECT_EQ("D:\\Apps\\Vendor\\Scanner", path);
    }
    {
        LocalMachineOverride machine;
        std::string path = "%2\\Vendor\\Scanner";
        ExpandInstallPath(path);
        EXPECT_EQ(SystemDrive() + "\\Program Files\\Vendor\\Scanner", path);
        path = "%1\\Scanner";
        ExpandInstallPath(path);
        EXPECT_EQ(SystemDrive() + "\\Scanner", path);
    }
}

TEST(MachineFolders, InstallRecordsGetTheMachineAndLanguageValues) {
    LocalMachineOverride machine;
    machine.SetProgramFiles("D:\\Apps");
    InstallPath = "E:\\Chosen";
    struct Case {
        const char *languageCode, *record, *expanded;
    } cases[] = {
        {"1033", "1,%5\\S\\V,0,1,Setup.exe,/L%DT", "&1,HKEY_LOCAL_MACHINE\\S\\V,@0,#1,Setup.exe,/L1033"},
        {"1033", "1,%4\\S\\V,0,1,Setup.exe,%2\\x", "&1,HKEY_CURRENT_USER\\S\\V,@0,#1,Setup.exe,D:\\Apps\\x"},
        {"1033", "1,%4\\S\\V,0,1,Setup.exe,%3\\x",
         "&1,HKEY_CURRENT_USER\\S\\V,@0,#1,Setup.exe,E:\\Chosen\\x"},
        {"abc", "1,%5\\S\\V,0,1,Setup.exe,/L%HT", "&1,HKEY_LOCAL_MACHINE\\S\\V,@0,#1,Setup.exe,/L0000"},
    };
    for (const Case& c : cases) {
        LanguageCode = c.languageCode;
        std::string record = c.record;
        EXPECT_EQ("Setup.exe", ExpandMacros(record));
        EXPECT_EQ(c.expanded, record);
    }
    std::string record = "1,%5\\S,0,1,%6\\Setup.exe,%1";
    ExpandMacros(record);
    EXPECT_EQ("&1,HKEY_LOCAL_MACHINE\\S,@0,#1," + WindowsDrive() + "\\Setup.exe,%1", record);
    InstallPath.clear();
    LanguageCode.clear();
}

TEST(InstallerMacros, ModelNamesInTheCurrentLanguage) {
    TempFolder folder;
    ModelStore.Clear();
    ASSERT_TRUE(ModelStore.Load(folder.Write("Model.ini", "[DS-100]\r\n1033=DS-100,Scanner DS-100\r\n"
                                                          "1031=DS-100,Scanner DS-100 (de)\r\n")));
    LanguageCode = "1031";
    std::string title = "%2 Setup (%1)";
    ExpandModelNames(title, "DS-100");
    EXPECT_EQ("Scanner DS-100 (de) Setup (DS-100)", title);
    LanguageCode = "1041";
    title = "%2 Setup (%1)";
    ExpandModelNames(title, "DS-100");
    EXPECT_EQ(" Setup ()", title); // no names in this language
    ModelStore.Clear();
    LanguageCode.clear();
}
