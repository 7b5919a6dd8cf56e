#include "components/setupstub/tests/ProcessWatch.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

const char kTestKey[] = "Software\\DiscTests\\SetupStub";

std::string Stub() {
    return WindowsPath(SETUPSTUB_EXE);
}

bool KeyExists(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The INSTALLED value of a key, or -1 when it cannot be read as a DWORD.
long long Installed(HKEY root, const std::string& path) {
    DWORD value = 0, size = sizeof(value), type = 0;
    if (RegGetValueA(root, path.c_str(), "INSTALLED", RRF_RT_ANY, &type, &value, &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return -1;
    return value;
}

class SetupStub : public testing::Test {
  protected:
    void SetUp() override { TearDown(); }
    void TearDown() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kTestKey);
    }
};

} // namespace

TEST_F(SetupStub, RecordsTheProductNotifiesTheInstallerAndEndsWithItsCode) {
    const std::string key = std::string(kTestKey) + "\\Photo Desk";
    const WatchedRun run = RunAndWatch(
        Stub(), "/KEY=\"HKCU\\" + key + "\" /INSTALLED /NOTIFY /SHOW=400 /EXIT=7 /TITLE=\"Photo Desk\"");
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 7u);
    EXPECT_EQ(run.windowCaption, "Photo Desk Setup");
    ASSERT_EQ(run.installationMessages.size(), 1u);
    EXPECT_EQ(run.installationMessages[0].first, 1u);
    EXPECT_EQ(run.installationMessages[0].second, 0);
    EXPECT_EQ(Installed(HKEY_CURRENT_USER, key), 1);
}

// An unattended installation appends the record's quiet form: the same work, no window.
TEST_F(SetupStub, QuietInstallsWithoutAWindow) {
    const std::string key = std::string(kTestKey) + "\\Quiet";
    const DWORD started = GetTickCount();
    const WatchedRun run = RunAndWatch(Stub(), "/KEY=\"HKCU\\" + key + "\" /NOTIFY /SHOW=600 /quiet");
    ASSERT_TRUE(run.finished);
    EXPECT_GE(GetTickCount() - started, 500u);
    EXPECT_EQ(run.windowCaption, "");
    EXPECT_EQ(run.installationMessages.size(), 1u);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, key));
}

TEST_F(SetupStub, WithoutNotifyOrInstalledOnlyTheKeyAppears) {
    const std::string key = std::string(kTestKey) + "\\Machine";
    const WatchedRun run = RunAndWatch(Stub(), "/KEY=HKLM\\" + key + " /SHOW=100");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.windowCaption, "Setup");
    EXPECT_TRUE(run.installationMessages.empty());
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, key));
    EXPECT_EQ(Installed(HKEY_LOCAL_MACHINE, key), -1);
}

TEST_F(SetupStub, BadParametersChangeNothingAndEndWithInvalidParameter) {
    const std::string key = std::string(kTestKey) + "\\Never";
    const WatchedRun run = RunAndWatch(Stub(), "/KEY=HKCU\\" + key + " /NOTIFY /SHOW=100 /REBOOT");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 87u);
    EXPECT_EQ(run.windowCaption, "");
    EXPECT_TRUE(run.installationMessages.empty());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, key));
}

TEST_F(SetupStub, AFailedRegistryWriteStillNotifiesTheInstallerAndEndsWithFailure) {
    // A volatile key cannot hold the stand-in's non-volatile key, so its creation fails.
    const std::string parent = std::string(kTestKey) + "\\Volatile";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, parent.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    const WatchedRun run = RunAndWatch(Stub(), "/KEY=HKCU\\" + parent + "\\Product /NOTIFY /SHOW=100");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1603u);
    ASSERT_EQ(run.installationMessages.size(), 1u);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, parent + "\\Product"));
}

TEST_F(SetupStub, ACrashEndsAtOnceWithTheAccessViolationAndRecordsAndTellsNothing) {
    const std::string key = std::string(kTestKey) + "\\Crashed";
    const WatchedRun run = RunAndWatch(Stub(), "/KEY=HKCU\\" + key + " /NOTIFY /SHOW=100 /CRASH");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_EQ(run.windowCaption, "Setup");
    EXPECT_TRUE(run.installationMessages.empty());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, key));
}
