#include "td32/registry/RegistryValues.h"

#include "td32/registry/StoredText.h"

#include <cstring>
#include <new>

// Each value is read with one call into a buffer of the most that is accepted: a longer value
// fails with ERROR_MORE_DATA, a shorter one reports its size.

bool ReadDword(HKEY key, const char* name, DWORD& value) {
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size) !=
            ERROR_SUCCESS ||
        size != sizeof value) {
        return false;
    }
    value = data;
    return true;
}

bool ReadString(HKEY key, const char* name, char* buffer, size_t capacity) {
    std::unique_ptr<char[]> data(new (std::nothrow) char[capacity]);
    if (!data) {
        return false;
    }
    DWORD size = static_cast<DWORD>(capacity);
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data.get()), &size) !=
        ERROR_SUCCESS) {
        return false;
    }
    return AcceptStoredText(data.get(), size, buffer, capacity);
}

std::unique_ptr<unsigned char[]> ReadBinary(HKEY key, const char* name, DWORD& size) {
    if (RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        return nullptr;
    }
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[size]);
    if (!data) {
        return nullptr;
    }
    DWORD read = size;
    if (RegQueryValueExA(key, name, nullptr, nullptr, data.get(), &read) != ERROR_SUCCESS || read != size) {
        return nullptr;
    }
    return data;
}

bool WriteDword(HKEY key, const char* name, DWORD value) {
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
           ERROR_SUCCESS;
}

bool WriteString(HKEY key, const char* name, const char* text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS;
}

bool WriteBinary(HKEY key, const char* name, const void* data, DWORD size) {
    return RegSetValueExA(key, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}
