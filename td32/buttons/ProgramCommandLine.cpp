#include "td32/buttons/ProgramCommandLine.h"

#include <cctype>
#include <cstring>

namespace {

bool NeedsQuotes(const char* program) {
    return program[0] != '"' && std::strpbrk(program, " \t") != nullptr;
}

} // namespace

bool BuildCommandLine(const char* program, const char* arguments, char* buffer, size_t capacity) {
    if (capacity == 0) {
        return false;
    }
    buffer[0] = '\0';
    const bool quoted = NeedsQuotes(program);
    const size_t programLength = std::strlen(program);
    const size_t argumentsLength = arguments != nullptr ? std::strlen(arguments) : 0;
    const size_t length = programLength + (quoted ? 2 : 0) + (arguments != nullptr ? 1 + argumentsLength : 0);
    if (length >= capacity) {
        return false;
    }
    char* out = buffer;
    if (quoted) {
        *out++ = '"';
    }
    std::memcpy(out, program, programLength);
    out += programLength;
    if (quoted) {
        *out++ = '"';
    }
    if (arguments != nullptr) {
        *out++ = ' ';
        std::memcpy(out, arguments, argumentsLength);
        out += argumentsLength;
    }
    *out = '\0';
    return true;
}

bool BuildLaunchCommandLine(const char* program, const char* keyPath, bool appendKeyPath, char* buffer,
                            size_t capacity) {
    const bool withKeyPath = appendKeyPath && keyPath[0] != '\0';
    return BuildCommandLine(program, withKeyPath ? keyPath : nullptr, buffer, capacity);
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
