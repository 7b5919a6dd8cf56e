#include "install/app/LogEvents.h"
#include "install/app/LogLine.h"

#include <gtest/gtest.h>

// Support reads the log line by line: a text with line breaks (Language.ini's \n) stays on its line,
// and the process id tells the two processes of a driver restart apart.
TEST(LogLine, OneTimestampedLinePerEvent) {
    const LogTime time{2027, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(LogLine(time, 1234, "run: Setup.exe"), "2027-01-02 03:04:05.006 [1234] run: Setup.exe\r\n");
    EXPECT_EQ(LogLine(time, 4294967295ul, "prompt: Insert disc 2\r\nand click OK"),
              "2027-01-02 03:04:05.006 [4294967295] prompt: Insert disc 2\\nand click OK\r\n");
}

TEST(LogEvents, AnInstalledCheckNamesItsKeyAndWhyItFailed) {
    const std::string record = "&1,HKEY_LOCAL_MACHINE\\Software\\Veltra\\PhotoDesk,@0,#0,Setup.exe,/S";
    const struct {
        bool demandsInstalled;
        int result;
        const char* ending;
    } cases[] = {
        {false, 0, "HKEY_LOCAL_MACHINE\\Software\\Veltra\\PhotoDesk: installed"},
        {true, 0, "HKEY_LOCAL_MACHINE\\Software\\Veltra\\PhotoDesk with INSTALLED: installed"},
        {true, 10, "PhotoDesk exists without a non-zero INSTALLED value: not installed"},
        {false, 2, "PhotoDesk cannot be opened (error 2): not installed"},
    };
    for (const auto& c : cases) {
        const std::string event =
            InstalledCheckEvent("PhotoDesk 5", record, c.demandsInstalled, c.result, {});
        EXPECT_EQ(event.substr(0, 28), "installed check PhotoDesk 5:");
        EXPECT_EQ(event.substr(event.size() - std::string(c.ending).size()), c.ending);
    }
    EXPECT_EQ(InstalledCheckEvent("X", "&1,Software\\X,@0,#0,a,b", false, -1, {}),
              "installed check X: the record names no registry key: not installed");
}

TEST(LogEvents, ARunShowsItsCommandLineAndHowItIsWaitedFor) {
    EXPECT_EQ(RunStartEvent("PhotoDesk 5", "D:\\Apps\\Photo Desk\\Setup.exe", "/S /KEY=\"x\"", 0),
              "run PhotoDesk 5: \"D:\\Apps\\Photo Desk\\Setup.exe\" /S /KEY=\"x\", run mode 0 (wait for the "
              "completion message)");
    EXPECT_EQ(RunStartEvent("Driver", "D:\\Setup.exe", "", 1),
              "run Driver: \"D:\\Setup.exe\", run mode 1 (wait for its process to end)");
    EXPECT_EQ(RunStartEvent("X", "D:\\x.exe", "", 2), "run X: \"D:\\x.exe\", run mode 2 (not started)");
}
