#include "td32/registry/StoredText.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

bool AcceptStoredText(const char* data, size_t size, char* buffer, size_t capacity) {
    if (size >= capacity) {
        return false;
    }
    const char* end = static_cast<const char*>(std::memchr(data, '\0', size));
    size_t length = end != nullptr ? static_cast<size_t>(end - data) : size;
    size_t start = 0;
    while (start < length && data[start] == ' ') {
        ++start;
    }
    if (start == length) {
        return false;
    }
    std::memcpy(buffer, data + start, length - start);
    buffer[length - start] = '\0';
    return true;
}

bool CopyBoundedText(char* buffer, size_t capacity, const char* text) {
    size_t length = std::strlen(text);
    if (length >= capacity) {
        return false;
    }
    std::memcpy(buffer, text, length + 1);
    return true;
}

bool FormatBounded(char* buffer, size_t capacity, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, capacity, format, arguments);
    va_end(arguments);
    return written >= 0 && static_cast<size_t>(written) < capacity;
}
