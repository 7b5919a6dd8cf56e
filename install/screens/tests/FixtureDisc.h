// A copy of the sample disc for one test, edited for the case at hand and removed afterwards.
#pragma once

#include <string>

class FixtureDisc {
  public:
    explicit FixtureDisc(const std::string& name);
    ~FixtureDisc();
    FixtureDisc(const FixtureDisc&) = delete;
    FixtureDisc& operator=(const FixtureDisc&) = delete;

    bool Ready() const { return m_ready; }
    // With the trailing backslash.
    const std::string& Root() const { return m_root; }
    // The model's language folder, with the trailing backslash.
    std::string LanguageFolder(const std::string& language, const std::string& model = "SD3200") const;

    // Sets a key of the model's Language.ini of that language.
    void SetText(const std::string& language, const char* section, const char* key, const char* value,
                 const std::string& model = "SD3200") const;
    void WriteFile(const std::string& path, const std::string& content) const;

  private:
    std::string m_root;
    bool m_ready = false;
};
