// One line of the installer's log: a local timestamp, the process id, then the event, always on
// one line.
#pragma once

#include <string>

struct LogTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// "2026-12-23 22:45:01.123 [1234] event" and CR LF; line breaks inside the event are written as \n.
std::string LogLine(const LogTime& time, unsigned long processId, const std::string& event);
