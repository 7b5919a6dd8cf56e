// The Windows console build of disc-check on the laid-out sample disc, with its programs, under the
// platform's own profile calls.
#include "install/config/IniStore.h"
#include "install/config/IniText.h"
#include "install/config/tests/StoreDump.h"
#include "tools/disccheck/DiscIniFile.h"
#include "tools/disccheck/LanguageLibrary.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kDisc = DISC_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

struct CheckRun {
    DWORD exitCode = 0;
    std::string output;
};

// Runs disc-check.exe (beside this test) on the folder, its output written to a file.
CheckRun RunDiscCheck(const std::string& folder, const testsupport::TempFolder& scratch) {
    const std::string outputPath = scratch.Path() + "output.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(output, INVALID_HANDLE_VALUE);
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string program = (fs::path(self).parent_path().parent_path() / "disc-check.exe").string();
    std::string commandLine = "\"" + program + "\" \"" + folder + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    CheckRun run;
    const BOOL started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    EXPECT_TRUE(started) << program;
    if (started) {
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(output);
    run.output = ReadFile(outputPath);
    return run;
}

} // namespace

TEST(DiscCheckOnWindows, TheSampleDiscPassesWithoutAFinding) {
    testsupport::TempFolder scratch;
    const CheckRun run = RunDiscCheck(kDisc, scratch);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(run.output, "3 models, 9 languages: 0 errors, 0 warnings\r\n"); // a console's text mode
}

// The checker reads the files' text itself; the installer reads them through the profile calls.
TEST(DiscCheckOnWindows, EveryIniFileOfTheDiscReadsAsTheInstallerReadsIt) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kDisc)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".ini" && extension != ".INI" && extension != ".inf")
            continue;
        SCOPED_TRACE(entry.path().string());
        IniStore loaded, read;
        ASSERT_TRUE(loaded.Load(entry.path().string()));
        ASSERT_TRUE(LoadIniText(read, ReadFile(entry.path())));
        EXPECT_EQ(StoreDump(loaded), StoreDump(read));
        ++files;
    }
    EXPECT_GT(files, 10);
}

TEST(DiscCheckOnWindows, ABrokenCopyFailsWithTheFileAndLine) {
    testsupport::TempFolder scratch;
    const fs::path copy = fs::path(scratch.Path()) / "disc";
    fs::create_directories(copy / "SD3200");
    fs::copy(kDisc, copy, fs::copy_options::recursive);
    const fs::path ap = copy / "SD3200" / "AP.INI";
    std::string text = ReadFile(ap);
    const size_t sizes = text.find("DOCUSCAN SIZES=95");
    ASSERT_NE(sizes, std::string::npos);
    text.replace(sizes, 17, "DOCUSCAN SIZES=many");
    std::ofstream(ap, std::ios::binary) << text;
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + sizes, '\n')) + 1;

    // The folder as a Windows user gives it: the findings name the files the same way.
    const CheckRun run = RunDiscCheck(copy.string(), scratch);
    EXPECT_EQ(run.exitCode, 1u);
    const std::string expected =
        copy.string() + "\\SD3200\\AP.INI:" + std::to_string(line) + ": error: [APPLICATION] DOCUSCAN SIZES";
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
}

// Names as the file system finds them: a folder whose name goes beyond ASCII, written in another
// case in code page 1252, and a setup program reached through its folder's parent.
TEST(DiscCheckOnWindows, NamesAreFoundAsTheFileSystemFindsThem) {
    testsupport::TempFolder scratch;
    const fs::path copy = fs::path(scratch.Path()) / "disc";
    fs::create_directories(copy);
    fs::copy(kDisc, copy, fs::copy_options::recursive);
    fs::rename(copy / "SD3200" / "German", copy / "SD3200" / L"g\u00E9rman");
    const fs::path ap = copy / "SD3200" / "AP.INI";
    std::string text = ReadFile(ap);
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"1031=German,", "1031=G\xC9RMAN,"},
          {",Apps\\PhotoDesk\\Setup.exe", ",Apps\\..\\Apps\\PhotoDesk\\Setup.exe"}}) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    std::ofstream(ap, std::ios::binary) << text;
    const CheckRun run = RunDiscCheck(copy.string(), scratch);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find(": 0 errors"), std::string::npos) << run.output;
}

// The checker reads a UTF-16 file itself; the installer through the profile calls, which convert
// it into the ANSI code page. Every INI file of the disc, saved as UTF-16, gives the same store.
TEST(DiscCheckOnWindows, AUtf16IniFileReadsAsTheProfileCallsReadIt) {
    testsupport::TempFolder scratch;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kDisc)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".ini" && extension != ".INI")
            continue;
        SCOPED_TRACE(entry.path().string());
        // The ANSI text read as the system reads it, then written as UTF-16 with its mark.
        const std::string ansi = ReadFile(entry.path());
        std::wstring wide(
            MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0), L'\0');
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(),
                            static_cast<int>(wide.size()));
        std::string bytes = "\xFF\xFE";
        bytes.append(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
        const std::string name = "f" + std::to_string(files++) + ".ini";
        const std::string path = scratch.Write(name, bytes);
        IniStore loaded;
        ASSERT_TRUE(loaded.Load(path));
        Findings findings;
        const DiscTree disc(scratch.Path(), scratch.Path()); // lists the folder with this file in it
        const DiscIniFile read =
            ReadDiscIni(disc, name, TextEncoding{static_cast<int>(GetACP()), false}, findings);
        EXPECT_EQ(StoreDump(loaded), StoreDump(read.store));
    }
    EXPECT_GT(files, 10);
}

// The language libraries the build makes are read by the checker's own PE reader: every template
// is found, and the selection screen's rows are where the resource script puts them.
TEST(DiscCheckOnWindows, TheBuiltLanguageLibrariesReadAsTheInstallerTakesThem) {
    int libraries = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kDisc)) {
        if (entry.path().filename() != "Language.Dll")
            continue;
        SCOPED_TRACE(entry.path().string());
        const LanguageLibraryReport report = CheckLanguageLibrary(ReadFile(entry.path()));
        EXPECT_TRUE(report.used);
        EXPECT_TRUE(report.findings.empty()) << report.findings.front().message;
        const RowLayout& rows = report.rows;
        ASSERT_TRUE(rows.known);
        HMODULE library = LoadLibraryExA(entry.path().string().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(library, nullptr);
        HRSRC found = FindResourceA(library, MAKEINTRESOURCEA(170), RT_DIALOG);
        ASSERT_NE(found, nullptr);
        EXPECT_GT(rows.rowHeight, 0);
        EXPECT_GT(rows.labelsTop, rows.firstRowTop);
        FreeLibrary(library);
        ++libraries;
    }
    EXPECT_EQ(libraries, 9);
}
