// A copy of the sample disc for one end-to-end test, edited for the case at hand, and the device
// keys of its models under a registry key of the test's own. Everything is removed again when the
// fixture goes.
#pragma once

#include "testsupport/ChildProcess.h"

#include <windows.h>

#include <string>
#include <vector>

class FixtureDisc {
  public:
    // name: unique among the tests; the copy lies in the temporary folder under that name.
    explicit FixtureDisc(const std::string& name);
    ~FixtureDisc();
    FixtureDisc(const FixtureDisc&) = delete;
    FixtureDisc& operator=(const FixtureDisc&) = delete;

    // Whether the sample disc was copied.
    bool Ready() const { return m_ready; }
    // The disc's root folder, with its trailing backslash.
    const std::string& Root() const { return m_root; }
    std::string Path(const std::string& relative) const { return m_root + relative; }
    // A language folder of a model folder, with its trailing backslash.
    std::string LanguageFolder(const std::string& language, const std::string& modelFolder = "SD3200") const;

    // The model keys of the disc's Model.ini [MODEL], in key order, and their folders.
    std::vector<std::string> Models() const;
    std::string ModelFolder(const std::string& model) const;

    // Sets (or with value null, removes) a key of Model.ini or of a model's AP.INI.
    void SetModelIni(const char* section, const char* key, const char* value);
    void SetApIni(const std::string& model, const char* section, const char* key, const char* value);
    // Removes a whole section of Model.ini.
    void RemoveModelIniSection(const char* section);
    // Sets (or with value null, removes) a key of a model's Language.ini in that language folder.
    void SetText(const std::string& language, const char* section, const char* key, const char* value,
                 const std::string& modelFolder = "SD3200") const;
    void RemoveFile(const std::string& relative);
    void WriteFile(const std::string& path, const std::string& content) const;

    // The test's own key under HKEY_CURRENT_USER; removed with the fixture.
    const std::string& RegistryRoot() const { return m_registryRoot; }
    // The key (under HKEY_CURRENT_USER) whose existence tells that the model's scanner is connected.
    std::string DeviceKey(const std::string& model) const;
    void ConnectScanner(const std::string& model);
    bool ScannerRecorded(const std::string& model) const;

    // Starts install.exe of the copy from its root folder.
    bool StartInstaller(testsupport::ChildProcess& process, const std::string& arguments = {}) const;

  private:
    std::string m_name;
    std::string m_root;
    std::string m_registryRoot; // under HKEY_CURRENT_USER
    bool m_ready = false;
};
