#include "td32/buttons/tests/InstalledButtonManager.h"

#include "td32/startup/InstanceBlock.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Registry.h"
#include "testsupport/WindowSearch.h"

#include <fstream>
#include <sstream>

using namespace testsupport;

namespace {

// Beside the program in the build folder: what the installation puts into td32's folder.
const char* const ProgramFiles[] = {"td32.exe",    "Td32Res.dll",       "vdxcom32.dll",
                                    "SCANDRV.DLL", "DetectSession.dll", "Music.dll"};

std::string InstanceName() {
    return "td32buttons-" + std::to_string(GetCurrentProcessId());
}

} // namespace

InstalledButtonManager::InstalledButtonManager()
    : prefix_("Software\\Td32ButtonTests-" + std::to_string(GetCurrentProcessId())),
      log_(folder_.Path() + "launches.log") {
    for (const char* file : ProgramFiles) {
        CopyFileA((std::string(PROGRAM_FOLDER) + file).c_str(), (folder_.Path() + file).c_str(), FALSE);
    }
    folder_.Write("Module.ini", "[System]\r\nregString=" + prefix_ +
                                    "\\Scanners\\\r\nREG_KESTRIX=" + prefix_ + "\\Kestrix\r\n");
    deleteRegistryTree(HKEY_LOCAL_MACHINE, prefix_);
    writeRegistryString(HKEY_LOCAL_MACHINE, ScannerPath(), "System Directory", "C:\\windows\\system32");
    writeRegistryString(HKEY_LOCAL_MACHINE, ScannerPath(), "Product Name", "Simulated Scanner");
    writeRegistryString(HKEY_LOCAL_MACHINE, TrigdeskPath(), "Name", "Trigdesk");

    // The started programs and scanner-sim find the test's log, probe event and scanner.
    const std::string eventName = InstanceName() + "-probes";
    probeEvent_ = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    SetEnvironmentVariableA("LAUNCH_PROBE_LOG", log_.c_str());
    SetEnvironmentVariableA("LAUNCH_PROBE_EVENT", eventName.c_str());
    SetEnvironmentVariableA("SCANNER_SIM_INSTANCE", InstanceName().c_str());
    Simulator("reset");
}

InstalledButtonManager::~InstalledButtonManager() {
    program_.kill();
    EndProbes();
    CloseHandle(probeEvent_);
    deleteRegistryTree(HKEY_LOCAL_MACHINE, prefix_);
    deleteRegistryTree(HKEY_CURRENT_USER, prefix_);
}

std::string InstalledButtonManager::Probe(const std::string& path) const {
    const std::string full = path.size() > 1 && path[1] == ':' ? path : folder_.Path() + path;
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

void InstalledButtonManager::SetTrigdeskDword(const char* value, DWORD data) const {
    writeRegistryDword(HKEY_LOCAL_MACHINE, TrigdeskPath(), value, data);
}

void InstalledButtonManager::SetScannerDword(const char* value, DWORD data) const {
    writeRegistryDword(HKEY_LOCAL_MACHINE, ScannerPath(), value, data);
}

bool InstalledButtonManager::Simulator(const std::string& arguments) const {
    ChildProcess simulator;
    return simulator.start(quoteArgument(std::string(PROGRAM_FOLDER) + "scanner-sim.exe") + " " +
                           arguments) &&
           simulator.waitForExit(30000) && simulator.exitCode() == 0;
}

bool InstalledButtonManager::Start() {
    deleteRegistryTree(HKEY_CURRENT_USER, prefix_);
    if (!program_.start(quoteArgument(folder_.Path() + "td32.exe"), folder_.Path())) {
        return false;
    }
    WindowQuery query;
    query.className = "TdClass";
    query.processId = program_.id();
    query.visibleOnly = false;
    panel_ = waitForTopLevelWindow(query);
    // The panel exists before it is laid out and shown.
    return panel_ != nullptr && waitUntil([this] { return IsWindowVisible(panel_) != FALSE; });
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

bool InstalledButtonManager::Busy() const {
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, "Td32InstanceBlock");
    if (mapping == nullptr) {
        return false;
    }
    auto* values = static_cast<const InstanceValues*>(
        MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(InstanceValues)));
    const bool busy = values != nullptr && values->busy != 0;
    if (values != nullptr) {
        UnmapViewOfFile(values);
    }
    CloseHandle(mapping);
    return busy;
}
