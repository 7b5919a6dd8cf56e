#include "td32/tests/Td32Installation.h"

#include "testsupport/CommandLine.h"
#include "testsupport/Registry.h"
#include "testsupport/WindowSearch.h"

#include <cstdio>
#include <fstream>

namespace {

const char* const ProgramFiles[] = {"td32.exe",    "Td32Res.dll",       "vdxcom32.dll",
                                    "SCANDRV.DLL", "DetectSession.dll", "Music.dll"};

using testsupport::writeRegistryDword;
using testsupport::writeRegistryString;

} // namespace

Td32Installation::Td32Installation() {
    static int installations = 0;
    root_ = "Software\\Td32EndToEnd-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++installations);
    prefix_ = root_ + "\\Scanners\\";
    for (const char* file : ProgramFiles) {
        CopyFileA((std::string(TD32_FOLDER) + "\\" + file).c_str(), (Folder() + file).c_str(), FALSE);
    }
    // A program that ends at once: panel buttons pressed by a test start it and come back.
    program_ = Folder() + "app.exe";
    CopyFileA(LAUNCH_PROBE_PATH, program_.c_str(), FALSE);
    std::string ini = Folder() + "Module.ini";
    WritePrivateProfileStringA("System", "regString", prefix_.c_str(), ini.c_str());
    WritePrivateProfileStringA("System", "REG_KESTRIX", root_.c_str(), ini.c_str());
    testsupport::deleteRegistryTree(HKEY_LOCAL_MACHINE, root_);
    testsupport::deleteRegistryTree(HKEY_CURRENT_USER, root_);

    mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(InstanceView),
                                  "Td32InstanceBlock");
    instance_ =
        static_cast<InstanceView*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(InstanceView)));
    instance_->panelWindow = instance_->busy = instance_->trayShown = 0;
    if (scanner_.Open()) {
        SimulatorConnection::Lock lock(scanner_);
        ResetSimulatorState(scanner_.state());
    }
}

Td32Installation::~Td32Installation() {
    // No panel of a failed test may stay behind for the next one.
    for (HWND panel : Panels(false)) {
        DWORD id = testsupport::windowProcessId(panel);
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
    UnmapViewOfFile(instance_);
    CloseHandle(mapping_);
    testsupport::deleteRegistryTree(HKEY_LOCAL_MACHINE, root_);
    testsupport::deleteRegistryTree(HKEY_CURRENT_USER, root_);
}

std::string Td32Installation::AddScanner(const std::string& name, const std::string& caption,
                                         bool systemDirectory, bool trigdesk) const {
    const std::string path = prefix_ + name;
    if (systemDirectory) {
        writeRegistryString(HKEY_LOCAL_MACHINE, path, "System Directory", Folder());
    }
    writeRegistryString(HKEY_LOCAL_MACHINE, path, "Product Name", "Test " + name);
    writeRegistryString(HKEY_LOCAL_MACHINE, path, "Driver Registry Path", root_ + "\\Driver\\" + name);
    writeRegistryDword(HKEY_LOCAL_MACHINE, root_ + "\\Driver\\" + name + "\\Settings", "Resolution", 600);
    if (trigdesk) {
        writeRegistryString(HKEY_LOCAL_MACHINE, path + "\\Trigdesk", "Name", caption);
    }
    return path;
}

void Td32Installation::AddDefinition(const std::string& scanner, const DefinitionFixture& d,
                                     const std::string& root) const {
    const std::string key = scanner + "\\Trigdesk\\" + (root == "Trigdesk" ? "" : root + "\\") +
                            "Application Definition\\" + d.name;
    writeRegistryString(HKEY_LOCAL_MACHINE, key, "Program",
                        d.programExists ? program_ : Folder() + "missing.exe");
    writeRegistryDword(HKEY_LOCAL_MACHINE, key, "Task Bar", d.taskBar);
    writeRegistryDword(HKEY_LOCAL_MACHINE, key, "Order", d.order);
    writeRegistryDword(HKEY_LOCAL_MACHINE, key, "GrayOutBtn", d.grayed);
}

void Td32Installation::RemoveFile(const std::string& file) const {
    DeleteFileA((Folder() + file).c_str());
}

void Td32Installation::ReplaceFile(const std::string& file, const std::string& source) const {
    CopyFileA(source.c_str(), (Folder() + file).c_str(), FALSE);
}

void Td32Installation::PlantCallRecorder(const std::vector<std::string>& missingExports) const {
    ReplaceFile("Music.dll", CALL_RECORDING_MUSIC_PATH);
    for (const std::string& name : missingExports) {
        WritePrivateProfileStringA("Missing exports", name.c_str(), "1", (Folder() + "Planted.ini").c_str());
    }
}

std::vector<std::string> Td32Installation::RecordedCalls(const std::string& function) const {
    std::vector<std::string> calls;
    std::ifstream log(Folder() + "calls.log");
    const std::string start = function + " ";
    for (std::string line; std::getline(log, line);) {
        if (line.compare(0, start.size(), start) == 0) {
            calls.push_back(line.substr(start.size()));
        }
    }
    return calls;
}

std::optional<std::string> Td32Installation::UserSetting(const std::string& scanner, const char* value) {
    return testsupport::readRegistryString(HKEY_CURRENT_USER, scanner + "\\Trigdesk", value);
}

std::unique_ptr<testsupport::ChildProcess> Td32Installation::Start(const std::string& arguments) const {
    auto process = std::make_unique<testsupport::ChildProcess>();
    std::string line = testsupport::quoteArgument(Folder() + "td32.exe");
    if (!arguments.empty()) {
        line += " " + arguments;
    }
    process->start(line, Folder());
    return process;
}

HWND Td32Installation::WaitForPanel(DWORD processId, unsigned timeoutMs) {
    testsupport::WindowQuery query;
    query.className = "TdClass";
    query.processId = processId;
    return testsupport::waitForTopLevelWindow(query, timeoutMs);
}

std::vector<HWND> Td32Installation::Panels(bool visibleOnly) {
    testsupport::WindowQuery query;
    query.className = "TdClass";
    query.visibleOnly = visibleOnly;
    return testsupport::findTopLevelWindows(query);
}

std::string ResourceString(UINT id) {
    HMODULE library = LoadLibraryExA((std::string(TD32_FOLDER) + "\\Td32Res.dll").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE);
    char text[1024] = "";
    LoadStringA(library, id, text, sizeof text);
    FreeLibrary(library);
    return text;
}
