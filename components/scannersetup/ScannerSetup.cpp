// scanner-setup: installs the simulated scanner for the button manager, as the scanner software's
// own setup would on a real machine.
//
//   scanner-setup FOLDER [/replacer]
//
// FOLDER is the button manager's folder (Module.ini is written there); the definitions start
// sample-app.exe beside scanner-setup, the OCR definition OCR.EXE there. /replacer also installs a program
// that replaces the panel. The machine keys are written fresh and the user's copy of them is removed, so the
// button manager's first start makes a new one.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const char ScannersKey[] = "Software\\Kestrix\\Scanners\\";
const char ScannerName[] = "KX-200";
const char DriverKey[] = "Software\\Kestrix\\Driver\\KX-200";
const char MfpRoot[] = "Software\\Kestrix";

struct Definition {
    const char* name;
    DWORD taskBar;
    DWORD order;
    DWORD buttonId;
    DWORD grayed;
    const char* tooltip; // null: none stored
    bool viaKey;         // the program is found through "Key" instead of "Program"
    bool withProperty;
    const char* program = nullptr; // beside scanner-setup; null: sample-app.exe
};

const Definition Definitions[] = {
    {"Scan to File", 1, 1, 1, 0, "Scan to a file", false, true},
    {"Scan to E-mail", 1, 2, 2, 0, "Scan and mail", true, false},
    {"Copy", 1, 3, 3, 1, "Copy (not available)", false, false},
    {"OCR", 1, 4, 4, 0, nullptr, false, true, "OCR.EXE"},
    {"Scan to Printer", 0, 0, 5, 0, "Print a scan", false, false},
    {"Quick Scan", 0, 0, 20, 0, nullptr, false, false},
};

HKEY CreateKey(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

void SetText(HKEY key, const char* name, const std::string& text) {
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

void SetNumber(HKEY key, const char* name, DWORD value) {
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

void WriteDefinition(HKEY definitions, const Definition& d, const std::string& sampleApp) {
    const std::string app = d.program != nullptr ? ProgramFolder() + d.program : sampleApp;
    HKEY key = CreateKey(definitions, d.name);
    if (d.viaKey) {
        std::string appPath = std::string(MfpRoot) + "\\App Paths\\sample-app.exe";
        HKEY appKey = CreateKey(HKEY_LOCAL_MACHINE, appPath);
        SetText(appKey, nullptr, app);
        RegCloseKey(appKey);
        SetText(key, "Key", appPath);
    } else {
        SetText(key, "Program", app);
    }
    SetNumber(key, "Task Bar", d.taskBar);
    SetNumber(key, "Order", d.order);
    SetNumber(key, "Button ID", d.buttonId);
    SetNumber(key, "GrayOutBtn", d.grayed);
    if (d.tooltip != nullptr) {
        SetText(key, "Tooltip", d.tooltip);
    }
    if (d.withProperty) {
        SetText(key, "Property", sampleApp);
    }
    RegCloseKey(key);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 2) {
        MessageBoxA(nullptr, "usage: scanner-setup FOLDER [/replacer]", "scanner-setup", MB_OK);
        return 2;
    }
    std::string folder = __argv[1];
    if (folder.back() != '\\') {
        folder += '\\';
    }
    bool replacer = __argc > 2 && std::string(__argv[2]) == "/replacer";
    std::string app = ProgramFolder() + "sample-app.exe";

    std::string moduleIni = folder + "Module.ini";
    WritePrivateProfileStringA("System", "regString", ScannersKey, moduleIni.c_str());
    WritePrivateProfileStringA("System", "REG_KESTRIX", MfpRoot, moduleIni.c_str());

    std::string scannerPath = std::string(ScannersKey) + ScannerName;
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, MfpRoot);
    RegDeleteTreeA(HKEY_CURRENT_USER, MfpRoot);

    HKEY driver = CreateKey(HKEY_LOCAL_MACHINE, DriverKey);
    SetText(driver, "Model", "KX-200 (simulated)");
    RegCloseKey(driver);

    HKEY scanner = CreateKey(HKEY_LOCAL_MACHINE, scannerPath);
    SetText(scanner, "System Directory", folder);
    SetText(scanner, "Driver Registry Path", DriverKey);
    SetText(scanner, "Product Name", "Kestrix KX-200");
    RegCloseKey(scanner);

    HKEY trigdesk = CreateKey(HKEY_LOCAL_MACHINE, scannerPath + "\\Trigdesk");
    SetText(trigdesk, "Name", "Trigdesk");
    SetText(trigdesk, "Reset Panel", app);
    SetNumber(trigdesk, "Default Paper Size", 4);
    SetText(trigdesk, "Window Position", "100,100");
    HKEY definitions = CreateKey(trigdesk, "Application Definition");
    for (const Definition& d : Definitions) {
        WriteDefinition(definitions, d, app);
    }
    RegCloseKey(definitions);

    HKEY replacerKey = CreateKey(trigdesk, "Replacer");
    if (replacer) {
        SetText(replacerKey, "Program", app);
    }
    HKEY replacerDefinitions = CreateKey(replacerKey, "Application Definition");
    HKEY replacerScan = CreateKey(replacerDefinitions, "Replacer Scan");
    SetText(replacerScan, "Program", app);
    SetText(replacerScan, "Command Line", "replacer-scan");
    SetNumber(replacerScan, "Button ID", 6);
    RegCloseKey(replacerScan);
    RegCloseKey(replacerDefinitions);
    RegCloseKey(replacerKey);
    RegCloseKey(trigdesk);
    std::printf("scanner-setup: installed %s for %s\n", scannerPath.c_str(), folder.c_str());
    return 0;
}
