#include "components/setupstub/tests/ProcessWatch.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// A scratch folder holding the stand-in under both of its disc names.
class Dpinst : public testing::Test {
  protected:
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "dpinst-test-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(folder_.c_str(), nullptr);
        for (const char* name : {"dpinst.exe", "dpinst64.exe"})
            ASSERT_TRUE(CopyFileA(WindowsPath(DPINST_EXE).c_str(), (folder_ + name).c_str(), FALSE));
    }
    void TearDown() override {
        for (const char* name : {"dpinst.exe", "dpinst64.exe", "DPInst.ini"})
            DeleteFileA((folder_ + name).c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    void Configure(const char* key, const char* value) {
        ASSERT_TRUE(WritePrivateProfileStringA("DPINST", key, value, (folder_ + "DPInst.ini").c_str()));
    }
    std::string folder_;
};

} // namespace

TEST_F(Dpinst, WithoutSettingsShowsItsProgressAndSucceeds) {
    const WatchedRun run = RunAndWatch(folder_ + "dpinst.exe", "");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.windowCaption, "Device Driver Installation Wizard");
}

TEST_F(Dpinst, BothNamesEndWithTheCodeOfTheSettingBesideThem) {
    Configure("SHOW", "150");
    for (const char* code : {"0x80000000", "3010"}) {
        Configure("EXITCODE", code);
        for (const char* name : {"dpinst.exe", "dpinst64.exe"}) {
            SCOPED_TRACE(std::string(name) + " " + code);
            const WatchedRun run = RunAndWatch(folder_ + name, "");
            ASSERT_TRUE(run.finished);
            EXPECT_EQ(run.exitCode, std::strtoul(code, nullptr, 0));
            EXPECT_FALSE(run.windowCaption.empty());
        }
    }
}

// An unattended installation starts it with its quiet switches: it takes its time, shows nothing
// and still ends with its code.
TEST_F(Dpinst, QuietShowsNoWindow) {
    Configure("SHOW", "600");
    Configure("EXITCODE", "3010");
    for (const char* arguments : {"/q /se", "/Q"}) {
        SCOPED_TRACE(arguments);
        const DWORD started = GetTickCount();
        const WatchedRun run = RunAndWatch(folder_ + "dpinst64.exe", arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_GE(GetTickCount() - started, 500u);
        EXPECT_EQ(run.exitCode, 3010u);
        EXPECT_EQ(run.windowCaption, "");
    }
}
