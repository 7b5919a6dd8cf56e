#include "install/app/LogLine.h"

#include <cstdio>

std::string LogLine(const LogTime& time, unsigned long processId, const std::string& event) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d [%lu] ", time.year, time.month,
                  time.day, time.hour, time.minute, time.second, time.millisecond, processId);
    std::string line = stamp;
    for (char c : event) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    return line + "\r\n";
}
