#include "td32/buttons/tests/InstalledButtonManager.h"

#include "testsupport/CommandLine.h"
#include "testsupport/Registry.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <fstream>

using namespace testsupport;

InstalledButtonManager::InstalledButtonManager() : log_(installation_.Folder() + "launches.log") {
    installation_.AddScanner("Sim", "Trigdesk");
    // The started programs find the test's log and the event that lets them end.
    const std::string eventName = "Td32ButtonTests-" + std::to_string(GetCurrentProcessId()) + "-probes";
    probeEvent_ = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    SetEnvironmentVariableA("LAUNCH_PROBE_LOG", log_.c_str());
    SetEnvironmentVariableA("LAUNCH_PROBE_EVENT", eventName.c_str());
}

InstalledButtonManager::~InstalledButtonManager() {
    program_.reset();
    EndProbes();
    CloseHandle(probeEvent_);
}

std::string InstalledButtonManager::Probe(const std::string& path) const {
    const std::string full = path.size() > 1 && path[1] == ':' ? path : Folder() + path;
    for (size_t slash = full.find('\\', 3); slash != std::string::npos; slash = full.find('\\', slash + 1)) {
        CreateDirectoryA(full.substr(0, slash).c_str(), nullptr);
    }
    CopyFileA(LAUNCH_PROBE_PATH, full.c_str(), FALSE);
    return full;
}

void InstalledButtonManager::Define(const std::string& name, const std::string& program, DWORD buttonId,
                                    bool panel, DWORD order) const {
    SetDefinitionString(name, "Program", program);
    SetDefinitionDword(name, "Button ID", buttonId);
    SetDefinitionDword(name, "Task Bar", panel ? 1 : 0);
    SetDefinitionDword(name, "Order", order);
}

void InstalledButtonManager::SetDefinitionDword(const std::string& name, const char* value,
                                                DWORD data) const {
    writeRegistryDword(HKEY_LOCAL_MACHINE, DefinitionPath(name), value, data);
}

void InstalledButtonManager::SetDefinitionString(const std::string& name, const char* value,
                                                 const std::string& data) const {
    writeRegistryString(HKEY_LOCAL_MACHINE, DefinitionPath(name), value, data);
}

void InstalledButtonManager::SetScannerDword(const char* value, DWORD data) const {
    writeRegistryDword(HKEY_LOCAL_MACHINE, ScannerPath(), value, data);
}

void InstalledButtonManager::SetTrigdeskString(const char* value, const std::string& data) const {
    writeRegistryString(HKEY_LOCAL_MACHINE, TrigdeskPath(), value, data);
}

uint32_t InstalledButtonManager::ScannerCommands() {
    SimulatorConnection::Lock lock(Scanner());
    return Scanner().state().commandCount;
}

bool InstalledButtonManager::Simulator(const std::string& arguments) const {
    ChildProcess simulator;
    return simulator.start(quoteArgument(std::string(TD32_FOLDER) + "\\scanner-sim.exe") + " " + arguments) &&
           simulator.waitForExit(30000) && simulator.exitCode() == 0;
}

bool InstalledButtonManager::Start(bool shown) {
    deleteRegistryTree(HKEY_CURRENT_USER, installation_.Root());
    program_ = installation_.Start();
    if (shown) {
        panel_ = Td32Installation::WaitForPanel(program_->id());
        return panel_ != nullptr;
    }
    WindowQuery query;
    query.className = "TdClass";
    query.processId = program_->id();
    query.visibleOnly = false;
    return waitUntil([&] {
        panel_ = findTopLevelWindow(query);
        return panel_ != nullptr && findControl(panel_, 40008) != nullptr;
    });
}

std::vector<Launch> InstalledButtonManager::Launches() const {
    std::vector<Launch> launches;
    std::ifstream file(log_);
    std::string line;
    while (std::getline(file, line)) {
        const size_t first = line.find('|');
        const size_t second = first == std::string::npos ? first : line.find('|', first + 1);
        if (second == std::string::npos) {
            continue;
        }
        Launch launch;
        launch.program = line.substr(0, first);
        launch.createdAt = std::stoull(line.substr(first + 1, second - first - 1));
        launch.commandLine = line.substr(second + 1);
        launches.push_back(launch);
    }
    return launches;
}

bool InstalledButtonManager::WaitForLaunches(size_t count, unsigned timeoutMs) const {
    return waitUntil([&] { return Launches().size() >= count; }, timeoutMs);
}

void InstalledButtonManager::EndProbes() const {
    SetEvent(probeEvent_);
    // Probes started later wait again.
    Sleep(300);
    ResetEvent(probeEvent_);
}
