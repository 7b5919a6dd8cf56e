#include "install/screens/tests/FixtureDisc.h"

#include <windows.h>

#include <filesystem>
#include <fstream>

FixtureDisc::FixtureDisc(const std::string& name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    m_root = std::string(temp) + "screens-" + name + "\\";
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
    std::filesystem::copy(SAMPLE_DISC_FOLDER, m_root, std::filesystem::copy_options::recursive, error);
    m_ready = !error && std::filesystem::exists(m_root + "Model.ini");
}

FixtureDisc::~FixtureDisc() {
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
}

std::string FixtureDisc::LanguageFolder(const std::string& language, const std::string& model) const {
    return m_root + model + "\\" + language + "\\";
}

void FixtureDisc::SetText(const std::string& language, const char* section, const char* key,
                          const char* value, const std::string& model) const {
    WritePrivateProfileStringA(section, key, value,
                               (LanguageFolder(language, model) + "Language.ini").c_str());
}

void FixtureDisc::WriteFile(const std::string& path, const std::string& content) const {
    std::ofstream(path, std::ios::binary) << content;
}
