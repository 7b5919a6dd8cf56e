// A button manager installed for one test: td32.exe and its libraries copied into a folder of
// the test's own, with a Module.ini that points at scanner keys of the test's own, the simulated
// scanner reset, and the shared instance values cleared. Everything is removed at the end.
#pragma once

#include "components/scandrv/SimulatorState.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempFolder.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct InstanceView {
    volatile uint32_t panelWindow;
    volatile uint32_t busy;
    volatile uint32_t trayShown;
};

struct DefinitionFixture {
    std::string name;
    DWORD taskBar = 1;
    DWORD order = 0;
    DWORD grayed = 0;
    bool programExists = true;
};

class Td32Installation {
  public:
    Td32Installation();
    ~Td32Installation();
    Td32Installation(const Td32Installation&) = delete;
    Td32Installation& operator=(const Td32Installation&) = delete;

    const std::string& Folder() const { return folder_.Path(); }
    // Registry path below both roots where this installation's scanners are.
    const std::string& Prefix() const { return prefix_; }
    // The key all of the installation's registry keys are under.
    const std::string& Root() const { return root_; }
    // A scanner sub-key; its Trigdesk "Name" becomes the panel's caption.
    std::string AddScanner(const std::string& name, const std::string& caption, bool systemDirectory = true,
                           bool trigdesk = true) const;
    void AddDefinition(const std::string& scanner, const DefinitionFixture& definition,
                       const std::string& root = "Trigdesk") const;
    // A program that definitions can name: the launch probe, which ends at once.
    const std::string& Program() const { return program_; }
    void RemoveFile(const std::string& file) const;
    // Puts the library at `source` in the place of the installation's `file`.
    void ReplaceFile(const std::string& file, const std::string& source) const;
    // Puts the call-recording Music.dll in place; to the program, `missingExports` look absent.
    void PlantCallRecorder(const std::vector<std::string>& missingExports = {}) const;
    // The lines the call-recording Music.dll wrote for calls of `function`, without its name.
    std::vector<std::string> RecordedCalls(const std::string& function) const;
    // The panel's settings as td32 keeps them: in the user's copy of the scanner key's "Trigdesk".
    static std::optional<std::string> UserSetting(const std::string& scanner, const char* value);

    // Starts td32.exe of the installation with the argument text.
    std::unique_ptr<testsupport::ChildProcess> Start(const std::string& arguments = {}) const;
    // The visible panel of the process (or of any process for 0), or null after the time-out.
    static HWND WaitForPanel(DWORD processId, unsigned timeoutMs = 15000);
    static std::vector<HWND> Panels(bool visibleOnly);

    InstanceView& Instance() const { return *instance_; }
    SimulatorConnection& Scanner() { return scanner_; }

  private:
    testsupport::TempFolder folder_;
    std::string prefix_;
    std::string root_;
    std::string program_;
    HANDLE mapping_ = nullptr;
    InstanceView* instance_ = nullptr;
    SimulatorConnection scanner_;
};

// The resource library's string, as the program loads it.
std::string ResourceString(UINT id);
