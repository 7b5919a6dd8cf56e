// Reading and writing single registry values. Every function reports success by its result only;
// a failed read leaves the destination untouched, which is how callers keep their defaults.
#pragma once

#include <windows.h>

#include <memory>

// The value's 4 bytes, whatever its registry type. Fails for a missing value and for one that is
// not exactly 4 bytes long: a shorter value is no complete 32-bit number either.
bool ReadDword(HKEY key, const char* name, DWORD& value);

// A text value into `buffer` (see AcceptStoredText): fails when the value is missing, when its data
// is not smaller than `capacity`, or when it holds nothing but spaces.
bool ReadString(HKEY key, const char* name, char* buffer, size_t capacity);

// The value's data in a buffer of exactly its size; `size` is stored before the data is read.
// Null when the value is missing or cannot be read.
std::unique_ptr<unsigned char[]> ReadBinary(HKEY key, const char* name, DWORD& size);

bool WriteDword(HKEY key, const char* name, DWORD value);
bool WriteString(HKEY key, const char* name, const char* text);
bool WriteBinary(HKEY key, const char* name, const void* data, DWORD size);
