#include "install/app/CommandSwitches.h"
#include "install/app/UnattendedExit.h"

#include <gtest/gtest.h>

// What start-up reads after the switches are taken off must be what it read before switches
// existed: a model key stays exact, other text stays text, and no text at all stays empty (an empty
// command line creates no device keys, a non-empty one does).
TEST(CommandSwitches, TheRemainderKeepsTheCommandLineWithoutItsSwitches) {
    const struct {
        const char* line;
        const char* remainder;
    } cases[] = {
        {"SD3200", "SD3200"},
        {"  sd3200 x ", "  sd3200 x "}, // no switch: not a byte changed
        {"", ""},
        {"/quiet", ""},
        {"/QUIET SD3200", "SD3200"},
        {"SD3200 /quiet", "SD3200"},
        {"SD3200\t/Quiet   /type=custom", "SD3200"},
        {"a /quiet b", "a b"},
        {"\"/folder=C:\\Program Files\\Veltra\" /quiet", ""},
        {"/quiet /folder=\"C:\\Program Files\\Veltra\" SD4800", "SD4800"},
        {"path/with/slash /quiet", "path/with/slash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedCommandLine parsed = ParseCommandLine(c.line);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.remainder, c.remainder);
    }
}

TEST(CommandSwitches, ValuesAreReadCaseInsensitivelyAndPassedOnQuoted) {
    const ParsedCommandLine parsed =
        ParseCommandLine("/Quiet /TYPE=Custom \"/apps=photodesk, ScanView\" /model=sd4800 /LANG=1031 "
                         "/folder=\"D:\\Scanner Software\" \"/log=C:\\Deploy Logs\\scan.log\" /NoRestart");
    ASSERT_EQ(parsed.error, "");
    const CommandSwitches& s = parsed.switches;
    EXPECT_TRUE(s.quiet);
    EXPECT_TRUE(s.noRestart);
    EXPECT_FALSE(s.restart || s.plan || s.usage);
    EXPECT_EQ(s.installType, 2);
    EXPECT_EQ(s.apps, (std::vector<std::string>{"PHOTODESK", "SCANVIEW"}));
    EXPECT_EQ(s.model, "SD4800");
    EXPECT_EQ(s.language, "1031");
    EXPECT_EQ(s.folder, "D:\\Scanner Software");
    EXPECT_EQ(s.log, "C:\\Deploy Logs\\scan.log");
    // The restarted installer reads the same switches back from the text passed on.
    EXPECT_EQ(parsed.switchText, "/quiet /type=custom \"/apps=PHOTODESK,SCANVIEW\" \"/model=SD4800\" "
                                 "\"/lang=1031\" \"/folder=D:\\Scanner Software\" "
                                 "\"/log=C:\\Deploy Logs\\scan.log\" /norestart");
    const ParsedCommandLine again = ParseCommandLine(parsed.switchText + " SD4800");
    EXPECT_EQ(again.error, "");
    EXPECT_EQ(again.remainder, "SD4800");
    EXPECT_EQ(again.switchText, parsed.switchText);
}

TEST(CommandSwitches, ABadSwitchOrValueIsRefusedWithItsReason) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"/quiet /silent", "unknown switch /silent"},
        {"/quiet /type=full", "unknown install type \"full\" (standard, custom or compact)"},
        {"/quiet /type", "the switch /TYPE needs a value (/TYPE=...)"},
        {"/quiet /type=custom /apps=A,,B", "an empty application name in /apps=A,,B"},
        {"/quiet /lang=English",
         "the language \"English\" is no decimal language identifier (for example 1033)"},
        {"/quiet=1", "the switch /QUIET takes no value"},
        {"/quiet /restart /norestart", "/restart and /norestart contradict each other"},
        {"/type=custom",
         "/type, /apps, /folder, /restart and /norestart apply to unattended runs: add /quiet "
         "(or /plan)"},
        {"/quiet /type=standard /apps=A", "/apps chooses from the custom list: it needs /type=custom"},
        // The first fault is the one reported.
        {"/x /y", "unknown switch /x"},
        {"/quiet /folder=Scanner", "the folder \"Scanner\" is no full path (for example C:\\Scanner or "
                                   "\\\\server\\share)"},
        {"/quiet /folder=C:Scanner", "the folder \"C:Scanner\" is no full path (for example C:\\Scanner or "
                                     "\\\\server\\share)"},
        {"/quiet /folder=\\Scanner", "the folder \"\\Scanner\" is no full path (for example C:\\Scanner or "
                                     "\\\\server\\share)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ParseCommandLine(c.line).error, c.error);
    }
}

// A deployment reads the log it named and must not wait on a box: a refused switch does not keep
// /quiet, /plan or /log from acting, wherever they stand.
TEST(CommandSwitches, SwitchesActWhereverTheyStandAlsoBesideARefusedOne) {
    const struct {
        const char* line;
        bool quiet, plan;
        const char* error;
    } cases[] = {
        {"/silent /quiet \"/log=C:\\Deploy Logs\\scan.log\"", true, false, "unknown switch /silent"},
        {"/quiet /silent \"/log=C:\\Deploy Logs\\scan.log\"", true, false, "unknown switch /silent"},
        {"/log=\"C:\\Deploy Logs\\scan.log\" /type=full /plan", false, true,
         "unknown install type \"full\" (standard, custom or compact)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedCommandLine parsed = ParseCommandLine(c.line);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.switches.quiet, c.quiet);
        EXPECT_EQ(parsed.switches.plan, c.plan);
        EXPECT_EQ(parsed.switches.log, "C:\\Deploy Logs\\scan.log");
    }
}

TEST(UnattendedExit, TheCodeFollowsWhatHappenedFailureFirst) {
    const struct {
        UnattendedResult result;
        int code;
        const char* line;
    } cases[] = {
        {{kExitInstalled, "", 3, 0, false, false}, 0, "exit code 0: every chosen record is installed (3)"},
        {{kExitInstalled, "", 0, 0, false, false}, 0, "exit code 0: everything chosen was installed already"},
        {{kExitInstalled, "", 3, 0, true, false},
         3010,
         "exit code 3010: every chosen record is installed; a restart is needed and was not done"},
        {{kExitInstalled, "", 3, 0, true, true},
         1641,
         "exit code 1641: every chosen record is installed; a restart was started"},
        {{kExitInstalled, "", 4, 1, true, false},
         1603,
         "exit code 1603: 1 of 4 records is not installed afterwards; a restart is needed"},
        {{kExitInstalled, "", 1, 1, false, false},
         1603,
         "exit code 1603: 1 of 1 record is not installed afterwards"},
        {{kExitInstalled, "", 2, 1, true, true},
         1603,
         "exit code 1603: 1 of 2 records is not installed afterwards; a restart was started"},
        {{kExitNotEnoughSpace, "45 MB free, 318 MB needed", 0, 0, false, false},
         112,
         "exit code 112: 45 MB free, 318 MB needed"},
        {{kExitBadSwitch, "unknown switch /x", 0, 0, false, false}, 87, "exit code 87: unknown switch /x"},
        {{kExitInstalled, "the installer started again ended so", 0, 0, false, false},
         0,
         "exit code 0: the installer started again ended so"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ExitCodeOf(c.result), c.code);
        EXPECT_EQ(ExitLine(c.result), c.line);
    }
}
