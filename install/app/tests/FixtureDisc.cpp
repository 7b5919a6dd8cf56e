#include "install/app/tests/FixtureDisc.h"

#include "testsupport/CommandLine.h"
#include "testsupport/Registry.h"

#include <shellapi.h>

namespace {

std::string TempFolder() {
    char path[MAX_PATH] = {};
    GetTempPathA(sizeof path, path);
    return path;
}

bool CopyTree(const std::string& from, const std::string& to) {
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((from + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        const std::string source = from + "\\" + name, target = to + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyTree(source, target) && ok;
        else
            ok = CopyFileA(source.c_str(), target.c_str(), FALSE) && ok;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return ok;
}

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

std::string ProfileString(const std::string& file, const char* section, const char* key) {
    char value[2048] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
    return value;
}

} // namespace

FixtureDisc::FixtureDisc(const std::string& name)
    : m_name(name), m_root(TempFolder() + "install-tests\\" + name + "\\"),
      m_registryRoot("Software\\InstallTests\\" + name) {
    CreateDirectoryA((TempFolder() + "install-tests").c_str(), nullptr);
    RemoveTree(m_root.substr(0, m_root.size() - 1));
    CopyTree(SAMPLE_DISC_FOLDER, m_root.substr(0, m_root.size() - 1));
    testsupport::deleteRegistryTree(HKEY_CURRENT_USER, m_registryRoot);

    // Each model's device record names a key of this fixture, so tests never share scanners.
    for (const std::string& model : Models()) {
        const std::string record = ProfileString(Path(ModelFolder(model) + "\\AP.INI"), "DEVICE", "INSTALL");
        const size_t first = record.find(','), second = record.find(',', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string changed =
            record.substr(0, first + 1) + "%4\\" + DeviceKey(model) + record.substr(second);
        SetApIni(model, "DEVICE", "INSTALL", changed.c_str());
    }
}

FixtureDisc::~FixtureDisc() {
    RemoveTree(m_root.substr(0, m_root.size() - 1));
    testsupport::deleteRegistryTree(HKEY_CURRENT_USER, m_registryRoot);
}

std::vector<std::string> FixtureDisc::Models() const {
    char keys[4096] = {};
    GetPrivateProfileStringA("MODEL", nullptr, "", keys, sizeof keys, Path("Model.ini").c_str());
    std::vector<std::string> models;
    for (const char* key = keys; *key; key += strlen(key) + 1)
        models.push_back(key);
    return models;
}

std::string FixtureDisc::ModelFolder(const std::string& model) const {
    return ProfileString(Path("Model.ini"), "MODEL", model.c_str());
}

void FixtureDisc::SetModelIni(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, Path("Model.ini").c_str());
}

void FixtureDisc::SetApIni(const std::string& model, const char* section, const char* key,
                           const char* value) {
    WritePrivateProfileStringA(section, key, value, Path(ModelFolder(model) + "\\AP.INI").c_str());
}

void FixtureDisc::RemoveModelIniSection(const char* section) {
    WritePrivateProfileStringA(section, nullptr, nullptr, Path("Model.ini").c_str());
}

void FixtureDisc::RemoveFile(const std::string& relative) {
    DeleteFileA(Path(relative).c_str());
}

std::string FixtureDisc::DeviceKey(const std::string& model) const {
    return m_registryRoot + "\\" + model;
}

void FixtureDisc::ConnectScanner(const std::string& model) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, DeviceKey(model).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) == ERROR_SUCCESS)
        RegCloseKey(key);
}

bool FixtureDisc::ScannerRecorded(const std::string& model) const {
    return testsupport::registryKeyExists(HKEY_CURRENT_USER, DeviceKey(model));
}

bool FixtureDisc::StartInstaller(testsupport::ChildProcess& process, const std::string& arguments) const {
    std::string command = testsupport::quoteArgument(Path("install.exe"));
    if (!arguments.empty())
        command += " " + arguments;
    return process.start(command, m_root);
}
