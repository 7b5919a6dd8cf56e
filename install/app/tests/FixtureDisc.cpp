#include "install/app/tests/FixtureDisc.h"

#include "testsupport/CommandLine.h"
#include "testsupport/Registry.h"

#include <filesystem>
#include <fstream>

namespace {

std::string SystemTempFolder() {
    char path[MAX_PATH] = {};
    GetTempPathA(sizeof path, path);
    return path;
}

std::string ProfileString(const std::string& file, const char* section, const char* key) {
    char value[2048] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
    return value;
}

} // namespace

FixtureDisc::FixtureDisc(const std::string& name)
    : m_name(name), m_root(SystemTempFolder() + "install-tests\\" + name + "\\"),
      m_registryRoot("Software\\InstallTests\\" + name) {
    std::error_code error;
    std::filesystem::create_directories(SystemTempFolder() + "install-tests", error);
    std::filesystem::remove_all(m_root, error);
    std::filesystem::copy(SAMPLE_DISC_FOLDER, m_root, std::filesystem::copy_options::recursive, error);
    m_ready = !error && std::filesystem::exists(Path("Model.ini"));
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
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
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

std::string FixtureDisc::LanguageFolder(const std::string& language, const std::string& modelFolder) const {
    return m_root + modelFolder + "\\" + language + "\\";
}

void FixtureDisc::SetText(const std::string& language, const char* section, const char* key,
                          const char* value, const std::string& modelFolder) const {
    WritePrivateProfileStringA(section, key, value,
                               (LanguageFolder(language, modelFolder) + "Language.ini").c_str());
}

void FixtureDisc::WriteFile(const std::string& path, const std::string& content) const {
    std::ofstream(path, std::ios::binary) << content;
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
