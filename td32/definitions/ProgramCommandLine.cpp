#include "td32/definitions/ProgramCommandLine.h"

std::string ProgramCommandLine(const std::string& program, const std::string& arguments, bool namesFile) {
    std::string line = program;
    if (namesFile && program.find(' ') != std::string::npos && program.front() != '"') {
        line = '"' + program + '"';
    }
    if (!arguments.empty()) {
        line += ' ' + arguments;
    }
    return line;
}
