#include "td32/startup/StartSwitches.h"

#include <gtest/gtest.h>

namespace {

TEST(StartSwitches, OnlyTheWholeTextSelectsASwitch) {
    struct Case {
        const char* text;
        bool quitMode, startHidden, quiet;
    };
    const Case cases[] = {
        {"/Q", true, false, false},     {"/q", true, false, false},   {"/N", false, true, true},
        {"/n", false, true, true},      {"/D", false, true, false},   {"/d", false, true, false},
        {"", false, false, false},      {"/N ", false, false, false}, {" /N", false, false, false},
        {"/N /D", false, false, false}, {"/X", false, false, false},  {"-n", false, false, false},
        {"/Quit", false, false, false},
    };
    for (const Case& c : cases) {
        StartSwitches switches = ParseStartSwitches(c.text);
        EXPECT_EQ(switches.quitMode, c.quitMode) << '"' << c.text << '"';
        EXPECT_EQ(switches.startHidden, c.startHidden) << '"' << c.text << '"';
        EXPECT_EQ(switches.quiet, c.quiet) << '"' << c.text << '"';
    }
}

} // namespace
