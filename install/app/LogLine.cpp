#include "install/app/LogLine.h"

#include "install/config/DecimalText.h"

std::string LogLine(const LogTime& time, unsigned long processId, const std::string& event) {
    std::string line = DecimalDigits(time.year, 4) + "-" + DecimalDigits(time.month, 2) + "-" +
                       DecimalDigits(time.day, 2) + " " + DecimalDigits(time.hour, 2) + ":" +
                       DecimalDigits(time.minute, 2) + ":" + DecimalDigits(time.second, 2) + "." +
                       DecimalDigits(time.millisecond, 3) + " [" + DecimalDigits(processId) + "] ";
    for (char c : event) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    return line + "\r\n";
}
