// A td32 installation for the button events: definitions whose programs are copies of the launch
// probe, which logs how it was started, and the simulated scanner driven through scanner-sim.
#pragma once

#include "td32/tests/Td32Installation.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

struct Launch {
    std::string program;     // the started program's own path
    ULONGLONG createdAt = 0; // its creation time, 100 ns units since 1601
    std::string commandLine; // its whole command line
};

class InstalledButtonManager {
  public:
    InstalledButtonManager();
    ~InstalledButtonManager();
    InstalledButtonManager(const InstalledButtonManager&) = delete;
    InstalledButtonManager& operator=(const InstalledButtonManager&) = delete;

    // Paths under HKEY_LOCAL_MACHINE (and of the user's copy under HKEY_CURRENT_USER).
    std::string ScannerPath() const { return installation_.Prefix() + "Sim"; }
    std::string TrigdeskPath() const { return ScannerPath() + "\\Trigdesk"; }
    std::string DefinitionPath(const std::string& name) const {
        return TrigdeskPath() + "\\Application Definition\\" + name;
    }
    std::string ButtonInformationPath() const { return installation_.Root() + "\\MFP\\Button Information"; }
    const std::string& Folder() const { return installation_.Folder(); }
    SimulatorConnection& Scanner() { return installation_.Scanner(); }

    // A copy of the launch probe at `path` (relative paths are below the folder); its full path.
    std::string Probe(const std::string& path) const;
    void Define(const std::string& name, const std::string& program, DWORD buttonId, bool panel,
                DWORD order = 0) const;
    void SetDefinitionDword(const std::string& name, const char* value, DWORD data) const;
    void SetDefinitionString(const std::string& name, const char* value, const std::string& data) const;
    void SetScannerDword(const char* value, DWORD data) const;

    // Runs scanner-sim with these arguments to its end; true when it succeeded.
    bool Simulator(const std::string& arguments) const;

    // Starts td32.exe with the settings written so far (the user's copy is made afresh) and waits
    // until its panel is shown (or, with `shown` false, made with its buttons but kept hidden).
    bool Start(bool shown = true);
    HWND Panel() const { return panel_; }
    DWORD ProcessId() const { return program_ ? program_->id() : 0; }
    bool WaitForExit(unsigned timeoutMs) const { return program_ && program_->waitForExit(timeoutMs); }
    // The number of commands the simulated scanner has received.
    uint32_t ScannerCommands();

    std::vector<Launch> Launches() const;
    // Waits until at least `count` programs were started.
    bool WaitForLaunches(size_t count, unsigned timeoutMs = 10000) const;
    // Lets every probe that is still running end.
    void EndProbes() const;
    // The busy value shared by the running td32.
    bool Busy() const { return installation_.Instance().busy != 0; }
    void SetTrigdeskString(const char* value, const std::string& data) const;

  private:
    Td32Installation installation_;
    std::string log_;
    HANDLE probeEvent_ = nullptr;
    std::unique_ptr<testsupport::ChildProcess> program_;
    HWND panel_ = nullptr;
};
