#include "td32/buttons/LaunchCommandLine.h"

#include "td32/definitions/ProgramCommandLine.h"

#include <cctype>
#include <cstring>

std::string LaunchCommandLine(const AppDefinition& record, bool programNamesFile) {
    return ProgramCommandLine(record.program, record.appendKeyPath != 0 ? record.keyPath : "",
                              programNamesFile);
}

std::string PropertyCommandLine(const AppDefinition& record, bool propertyNamesFile) {
    return ProgramCommandLine(record.property, record.keyPath, propertyNamesFile);
}

bool IsOcrProgram(const char* program) {
    static const char Suffix[] = "OCR.EXE";
    const size_t suffixLength = sizeof Suffix - 1;
    const size_t length = std::strlen(program);
    if (length < suffixLength) {
        return false;
    }
    const char* tail = program + length - suffixLength;
    for (size_t i = 0; i < suffixLength; ++i) {
        if (std::toupper(static_cast<unsigned char>(tail[i])) != Suffix[i]) {
            return false;
        }
    }
    return true;
}
