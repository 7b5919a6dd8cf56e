// Checks the Windows side of the laid-out disc: the programs that the install records, the
// main menu and the driver installation start are where the records say, and every language
// folder's Language.Dll loads and holds the installer's templates; every program and library on it
// is stripped.
#include "disc/tests/DiscIni.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

std::string DiscFolder() {
    std::string path = "Z:" + std::string(DISC_DIR) + "\\";
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Field 4 of an install record: the program, relative to the disc's root.
std::string ProgramOf(const std::string& record) {
    const std::vector<std::string> fields = SplitAtCommas(record);
    return fields.size() > 4 ? fields[4] : std::string();
}

// Every .exe and .dll below folder, recursively.
void CollectBinaries(const std::string& folder, std::vector<std::string>& found) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            CollectBinaries(folder + name + "\\", found);
            continue;
        }
        const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
        if (_stricmp(ext.c_str(), ".exe") == 0 || _stricmp(ext.c_str(), ".dll") == 0)
            found.push_back(folder + name);
    } while (FindNextFileA(search, &data));
    FindClose(search);
}

// Empty when the PE file has no symbol table and no debug sections (which the linker names
// ".debug_..." or, past eight characters, "/" and an offset into the symbols' string table).
std::string DebugLeftIn(const std::string& path) {
    std::vector<unsigned char> file;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;)
            file.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
    }
    const auto u32 = [&](size_t at) {
        return at + 4 <= file.size() ? file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24
                                     : 0;
    };
    const size_t pe = u32(0x3C);
    if (file.size() < pe + 24 || std::memcmp(&file[pe], "PE\0\0", 4) != 0)
        return "not a PE file";
    if (u32(pe + 12) != 0 || u32(pe + 16) != 0)
        return "a symbol table";
    const size_t sections = file[pe + 6] | file[pe + 7] << 8;
    const size_t table = pe + 24 + (file[pe + 20] | file[pe + 21] << 8);
    for (size_t i = 0; i < sections && table + 40 * i + 8 <= file.size(); ++i) {
        const std::string name(reinterpret_cast<const char*>(&file[table + 40 * i]), 8);
        if (name.rfind(".debug", 0) == 0 || name[0] == '/')
            return "section " + name;
    }
    return "";
}

// Every program the installer starts from the disc, relative to its root.
std::vector<std::string> StartedPrograms(const std::string& disc) {
    std::vector<std::string> programs = {"install.exe", "dpinst.exe", "dpinst64.exe"};
    const DiscIni table = ReadDiscIni(disc + "Model.ini");
    for (const auto& [model, folder] : table.Section("MODEL")) {
        const DiscIni ap = ReadDiscIni(disc + folder + "\\AP.INI");
        programs.push_back(ProgramOf(ap.Value("DEVICE", "INSTALL")));
        for (const auto& [name, value] : ap.Section("APPLICATION"))
            if (value.find(',') != std::string::npos)
                programs.push_back(ProgramOf(value));
        for (const auto& [code, language] : ap.Section("LANGUAGE"))
            if (code != "DEFAULT") {
                const DiscIni texts =
                    ReadDiscIni(disc + folder + "\\" + BeforeFirstComma(language) + "\\Language.ini");
                programs.push_back(ProgramOf(texts.Value("INSTALL", "ACROBAT EXE")));
            }
    }
    return programs;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && lstrcmpiA(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

// The program's manifest resource (RT_MANIFEST 1), empty when it has none.
std::string ManifestOf(const std::string& path) {
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return {};
    std::string manifest;
    if (HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)))
        if (HGLOBAL data = LoadResource(module, resource))
            manifest.assign(static_cast<const char*>(LockResource(data)), SizeofResource(module, resource));
    FreeLibrary(module);
    return manifest;
}

} // namespace

// The disc is read from a slow drive while a program starts: nothing on it carries debug information.
TEST(SampleDiscPrograms, EveryProgramAndLibraryIsStripped) {
    std::vector<std::string> binaries;
    CollectBinaries(DiscFolder(), binaries);
    EXPECT_GE(binaries.size(), 4u + 9u);
    for (const std::string& path : binaries)
        EXPECT_EQ("", DebugLeftIn(path)) << path;
}

TEST(SampleDiscPrograms, EveryStartedProgramIsOnTheDisc) {
    const std::string disc = DiscFolder();
    ASSERT_FALSE(ReadDiscIni(disc + "Model.ini").Section("MODEL").empty());
    for (const std::string& program : StartedPrograms(disc))
        EXPECT_TRUE(!program.empty() && IsFile(disc + program)) << program;
}

// Windows' installer detection would otherwise ask to raise every program called Setup.exe.
TEST(SampleDiscPrograms, EverySetupProgramAsksForTheCallersRights) {
    const std::string disc = DiscFolder();
    int checked = 0;
    for (const std::string& program : StartedPrograms(disc)) {
        if (program == "install.exe" || !EndsWith(program, ".exe"))
            continue;
        ++checked;
        EXPECT_NE(ManifestOf(disc + program).find("level=\"asInvoker\""), std::string::npos) << program;
    }
    EXPECT_GT(checked, 4);
}

TEST(SampleDiscPrograms, EveryLanguageFolderHasAWorkingLanguageLibrary) {
    const std::string disc = DiscFolder();
    const DiscIni table = ReadDiscIni(disc + "Model.ini");
    int libraries = 0;
    for (const auto& [model, folder] : table.Section("MODEL")) {
        const DiscIni ap = ReadDiscIni(disc + folder + "\\AP.INI");
        for (const auto& [code, language] : ap.Section("LANGUAGE")) {
            if (code == "DEFAULT")
                continue;
            const std::string path = disc + folder + "\\" + BeforeFirstComma(language) + "\\Language.Dll";
            SCOPED_TRACE(path);
            HMODULE library = LoadLibraryA(path.c_str());
            ASSERT_NE(library, nullptr);
            for (int id : {102, 169, 170, 173, 182, 183, 184})
                EXPECT_NE(FindResourceA(library, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5)), nullptr)
                    << id; // RT_DIALOG
            EXPECT_NE(FindResourceA(library, MAKEINTRESOURCEA(178), MAKEINTRESOURCEA(4)), nullptr); // RT_MENU
            FreeLibrary(library);
            ++libraries;
        }
    }
    EXPECT_EQ(libraries, 9);
}
