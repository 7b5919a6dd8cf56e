#include "td32/startup/ProgramFiles.h"

#include "td32/registry/StoredText.h"

bool BesideProgram(const char* file, char (&path)[PathCapacity]) {
    return FormatBounded(path, sizeof path, "%s%s", ModuleFolder, file);
}

bool IsExistingFile(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

HMODULE LoadIfPresent(const char* path) {
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    CloseHandle(file);
    return LoadLibraryA(path);
}
