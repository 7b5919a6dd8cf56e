#include "td32/startup/StartSwitches.h"

#include <cstring>

StartSwitches ParseStartSwitches(const char* arguments) {
    StartSwitches switches;
    auto is = [arguments](const char* upper, const char* lower) {
        return std::strcmp(arguments, upper) == 0 || std::strcmp(arguments, lower) == 0;
    };
    if (is("/Q", "/q")) {
        switches.quitMode = true;
    } else if (is("/N", "/n")) {
        switches.startHidden = true;
        switches.quiet = true;
    } else if (is("/D", "/d")) {
        switches.startHidden = true;
    }
    return switches;
}
