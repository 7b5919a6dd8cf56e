// SCANDRV.DLL through its one export, with the simulated scanner set up by scanner-sim in another
// process.
#include "td32/OutsideLibraries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const int16_t UnknownCommand = -1;
const int16_t BadParameter = -2;

// Runs scanner-sim with `arguments` and returns what it printed.
std::string RunSimulator(const std::string& arguments) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string commandLine = std::string("\"") + SCANNER_SIM_PATH + "\" " + arguments;
    PROCESS_INFORMATION process = {};
    bool started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &process);
    CloseHandle(writeEnd);
    EXPECT_TRUE(started) << commandLine;
    std::string output;
    char chunk[512];
    DWORD read = 0;
    while (ReadFile(readEnd, chunk, sizeof chunk, &read, nullptr) && read > 0) {
        output.append(chunk, read);
    }
    CloseHandle(readEnd);
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    return output;
}

class ScannerDriverTest : public ::testing::Test {
  protected:
    static std::string Instance() { return "driver-test-" + std::to_string(GetCurrentProcessId()); }

    static void SetUpTestSuite() {
        // A simulator of this test's own; scanner-sim inherits the choice.
        SetEnvironmentVariableA("SCANNER_SIM_INSTANCE", Instance().c_str());
        library = LoadLibraryA(SCANDRV_PATH);
        if (library != nullptr) {
            commander = LookUpExport<ScannerCommanderProc>(library, SCANNER_COMMANDER_EXPORT);
        }
    }
    static void TearDownTestSuite() {
        FreeLibrary(library);
        char folder[MAX_PATH];
        GetTempPathA(sizeof folder, folder);
        DeleteFileA((std::string(folder) + "ScannerSimulator-" + Instance() + ".state").c_str());
    }
    void SetUp() override {
        ASSERT_NE(commander, nullptr) << SCANDRV_PATH;
        RunSimulator("reset");
    }

    static int16_t Send(uint16_t command, void* record = nullptr) {
        ScannerCommandBlock block = {command, 12345,
                                     static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record))};
        commander(&block);
        return block.status;
    }

    static HMODULE library;
    static ScannerCommanderProc commander;
};
HMODULE ScannerDriverTest::library = nullptr;
ScannerCommanderProc ScannerDriverTest::commander = nullptr;

TEST_F(ScannerDriverTest, ExportsOnlyTheUndecoratedName) {
    EXPECT_EQ(GetProcAddress(library, "ScannerCommander@4"), nullptr);
    EXPECT_EQ(GetProcAddress(library, "_ScannerCommander@4"), nullptr);
}

TEST_F(ScannerDriverTest, AnIdleScannerAnswersEveryCommandOfTheTable) {
    struct Case {
        uint16_t command;
        int16_t status;
    };
    const Case cases[] = {{0, 0},
                          {15, 0},
                          {24, 0},
                          {10, 0},
                          {37, 0},
                          {20, 0},
                          {1, 0},
                          {3, UnknownCommand},
                          {99, UnknownCommand}};
    for (const Case& c : cases) {
        EXPECT_EQ(Send(c.command), c.status) << c.command;
    }
    for (uint16_t command : {2, 29, 32, 35}) {
        EXPECT_EQ(Send(command), BadParameter) << command << " without its record";
    }
}

TEST_F(ScannerDriverTest, RecordsCarryTheFlagsScannerSimSets) {
    RunSimulator("capability 4 device 2");
    CapabilityRecord capability = {};
    ASSERT_EQ(Send(ScannerGetCapability, &capability), 0);
    EXPECT_EQ(capability.capabilityFlags, MfpFeature);

    DeviceRecord device = {};
    device.recordKind = DeviceRecordKind;
    ASSERT_EQ(Send(ScannerGetDeviceInfo, &device), 0);
    EXPECT_EQ(device.deviceFlags, ButtonInfoFeature);
    EXPECT_EQ(device.recordKind, DeviceRecordKind);

    DeviceRecord wrongKind = {};
    wrongKind.recordKind = 9;
    EXPECT_EQ(Send(ScannerGetDeviceInfo, &wrongKind), BadParameter);
    EXPECT_EQ(wrongKind.deviceFlags, 0);
}

TEST_F(ScannerDriverTest, HeldButtonsAndForcedStatusesComeFromScannerSim) {
    RunSimulator("hold 3");
    EXPECT_EQ(Send(ScannerGetButton), 3);
    RunSimulator("status 10 -7");
    EXPECT_EQ(Send(ScannerGetButton), -7) << "a forced status replaces the held button";
    RunSimulator("status 10 0 release");
    EXPECT_EQ(Send(ScannerGetButton), 0);

    RunSimulator("status 24 -5 1");
    EXPECT_EQ(Send(ScannerCheckReady), -5);
    EXPECT_EQ(Send(ScannerCheckReady), 0) << "the failure was for one call only";
}

TEST_F(ScannerDriverTest, APressWithSettingsIsReportedOnce) {
    RunSimulator("record 7 2 100 -10 3 0 1 2 5");
    ButtonRecord record = {};
    ASSERT_EQ(Send(ScannerGetButtonInfo, &record), 0);
    EXPECT_EQ(record.buttonCode, 7);
    EXPECT_EQ(record.copies, 2);
    EXPECT_EQ(record.zoom, 100);
    EXPECT_EQ(record.brightness, -10);
    EXPECT_EQ(record.quality, 3);
    EXPECT_EQ(record.paperSize, 0);
    EXPECT_EQ(record.autoBackgroundControl, 1);
    EXPECT_EQ(record.paperType, 2);
    EXPECT_EQ(record.colorTable, 5);

    ButtonRecord again = {};
    again.buttonCode = 99;
    ASSERT_EQ(Send(ScannerGetButtonInfo, &again), 0);
    EXPECT_EQ(again.buttonCode, 0);
}

TEST_F(ScannerDriverTest, PanelModeRecordComesBackAsGiven) {
    PanelModeRecord mode = {2, 1, 0};
    ASSERT_EQ(Send(ScannerSetPanelMode, &mode), 0);
    EXPECT_EQ(mode.mode, 2);
    EXPECT_EQ(mode.waitRequested, 1);
}

TEST_F(ScannerDriverTest, ScannerSimShowsTheCommandsReceived) {
    RunSimulator("status 15 -4 1");
    Send(ScannerOpenDevice);
    Send(ScannerOpenDevice);
    PanelModeRecord mode = {2, 1, 0};
    Send(ScannerSetPanelMode, &mode);
    EXPECT_EQ(RunSimulator("log"), "#1 command 15 status -4 record 00 00 00 00\r\n"
                                   "#2 command 15 status 0 record 00 00 00 00\r\n"
                                   "#3 command 35 status 0 record 02 01 00 00\r\n");
}

TEST_F(ScannerDriverTest, ATimedPressIsSeenWhileItLastsAndThenReleased) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = std::string("\"") + SCANNER_SIM_PATH + "\" press 5 600";
    ASSERT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    int16_t seen = 0;
    DWORD start = GetTickCount();
    while (seen == 0 && GetTickCount() - start < 5000) {
        seen = Send(ScannerGetButton);
        Sleep(20);
    }
    EXPECT_EQ(seen, 5);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    EXPECT_EQ(Send(ScannerGetButton), 0);
}

TEST_F(ScannerDriverTest, AStateBlockOfAnotherLayoutIsRefused) {
    // A block left behind by an incompatible simulator: version 99.
    const std::string instance = Instance() + "-old";
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "ScannerSimulator-" + instance + ".state";
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const uint32_t header[2] = {99, 64};
    DWORD written = 0;
    WriteFile(file, header, sizeof header, &written, nullptr);
    CloseHandle(file);

    SetEnvironmentVariableA("SCANNER_SIM_INSTANCE", instance.c_str());
    std::string output = RunSimulator("hold 3");
    SetEnvironmentVariableA("SCANNER_SIM_INSTANCE", Instance().c_str());
    DeleteFileA(path.c_str());

    EXPECT_NE(output.find("cannot be opened"), std::string::npos) << output;
    EXPECT_EQ(Send(ScannerGetButton), 0) << "this test's own scanner is untouched";
}

} // namespace
