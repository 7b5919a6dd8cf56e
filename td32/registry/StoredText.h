// The text rules of stored registry strings, apart from the registry calls themselves.
#pragma once

#include <cstddef>

// Takes a string value's raw data into `buffer`: the text ends at the first zero or at the end of
// the data, leading spaces (code 32 only) are skipped. Fails, leaving `buffer` unchanged, when the
// data with a terminator does not fit (size not smaller than capacity) or when nothing but spaces
// remains.
bool AcceptStoredText(const char* data, size_t size, char* buffer, size_t capacity);

// Copies `text` with its terminator into `buffer`, or fails and leaves `buffer` unchanged when it
// does not fit. Texts too long for their buffers are rejected, never cut.
bool CopyBoundedText(char* buffer, size_t capacity, const char* text);

// snprintf into `buffer`; false when the whole text with its terminator does not fit (the buffer
// then holds a cut text that no caller may use).
bool FormatBounded(char* buffer, size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
