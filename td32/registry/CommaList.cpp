#include "td32/registry/CommaList.h"

#include <cstring>

int SplitCommaList(char* text) {
    if (text[0] == '\0') {
        return 0;
    }
    int count = 1;
    bool atTokenStart = true;
    char* out = text;
    for (const char* in = text; *in != '\0'; ++in) {
        if (*in == ',') {
            *out++ = '\0';
            ++count;
            atTokenStart = true;
        } else if (*in == ' ' && atTokenStart) {
            continue;
        } else {
            *out++ = *in;
            atTokenStart = false;
        }
    }
    *out = '\0';
    return count;
}

const char* NextCommaToken(const char* token) {
    return token + std::strlen(token) + 1;
}
