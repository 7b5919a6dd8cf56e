// disc-check on a copy of the sample disc: the disc as built passes, and each broken copy (one
// fault each) gives its finding with the file and line of the fault.
#include "install/controls/tests/DamagedBmps.h"
#include "tools/disccheck/CodePage.h"
#include "tools/disccheck/DiscCheck.h"
#include "tools/disccheck/tests/PeFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// 1-based line of the first line that starts with text, 0 when there is none.
int LineStartingWith(const std::string& content, const std::string& text) {
    std::istringstream lines(content);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
        if (line.compare(0, text.size(), text) == 0)
            return number;
    return 0;
}

// A copy of the sample disc. The native build lays the disc out without its Windows programs; the
// copy gets stand-in files in their places, since the check asks only whether they are there.
class DiscCopy {
  public:
    DiscCopy() : m_root(fs::temp_directory_path() / ("disccheck-" + std::to_string(::getpid()))) {
        fs::remove_all(m_root);
        fs::copy(DISC_DIR, m_root, fs::copy_options::recursive);
        for (const fs::path& ap : {"SD3200", "SD4800", "DF60"})
            for (const char* language : {"English", "German", "Japanese"})
                WriteFile(m_root / ap / language / "Language.Dll", LanguageLibrary());
        for (const char* program :
             {"install.exe", "dpinst.exe", "dpinst64.exe", "Driver/SD3200/Setup.exe",
              "Driver/SD4800/Setup.exe", "Driver/DF60/Setup.exe", "Apps/PhotoDesk/Setup.exe",
              "Apps/DocuScan/Setup.exe", "Apps/FileCabinet/Setup.exe", "Apps/ColorCal/Setup.exe",
              "Apps/Trigdesk/Setup.exe", "Apps/ScanView/Setup.exe", "Apps/PdfMaker/Setup.msi",
              "Acrobat/Setup.exe"}) {
            fs::create_directories((m_root / program).parent_path());
            WriteFile(m_root / program, "MZ");
        }
    }
    ~DiscCopy() { fs::remove_all(m_root); }
    const fs::path& Root() const { return m_root; }
    std::vector<Finding> Check() const { return CheckDisc(DiscTree(m_root, "disc")).findings; }

  private:
    fs::path m_root;
};

std::string Describe(const std::vector<Finding>& findings) {
    return FindingsText(findings);
}

} // namespace

TEST(DiscCheck, TheSampleDiscHasNoError) {
    DiscCopy disc;
    const std::vector<Finding> findings = disc.Check();
    for (const Finding& finding : findings)
        EXPECT_NE(finding.severity, Severity::Error) << Describe({finding});
}

// Each case changes one line of one file (or damages one file) and names the finding it must give.
struct BrokenCopy {
    const char* name;
    const char* file;        // on the disc
    const char* line;        // the start of the line to change; empty: the whole file is changed
    const char* replacement; // the changed line (empty: removed), or how the whole file changes
    Severity severity;
    const char* message; // part of the finding's message
    const char* lineOf;  // the line the finding names, by its start, when it is not the changed line
};

const BrokenCopy kBrokenCopies[] = {
    {"style with fifteen numbers", "Model.ini", "03=", "03=1,255,255,255,1,215,228,245,1,10,52,112,1,170,170",
     Severity::Error, "has 15 numbers", ""},
    {"model without names in a language", "Model.ini", "1031=ScanDesk 3200,", "", Severity::Error,
     "[SD3200] has no 1031", "[SD3200]"},
    {"style prefix naming no style", "SD3200/English/Language.ini", "SOFTWARE=$03",
     "SOFTWARE=$13,Install Software", Severity::Error, "asks for style $13", ""},
    {"disk space text with a second conversion", "SD3200/English/Language.ini", "DISKSPACE=",
     "DISKSPACE=$10,Free %d space on drive %1:", Severity::Error, "further conversion \"%1\"", ""},
    {"disc prompt without its placeholder", "SD3200/German/Language.ini",
     "CHANGCD=", "CHANGCD=Bitte Disc einlegen.", Severity::Error, "CHANGCD has no \"%1\"", ""},
    {"disc prompt with a conversion besides its placeholder", "SD4800/German/Language.ini",
     "CHANGCD=", "CHANGCD=Bitte Disc %1 von %d einlegen.", Severity::Error, "further conversion \"%d\"", ""},
    {"listed application without its text", "SD3200/English/Language.ini", "PHOTODESK=$05,PhotoDesk", "",
     Severity::Error, "[STANDARD] OPTION lists \"PHOTODESK\"", "OPTION=PHOTODESK"},
    {"document that is not in the folder", "SD4800/Japanese/Language.ini", "FAQ2=", "FAQ2=Scan,FAQ_Scan.htm",
     Severity::Error, "\"FAQ_Scan.htm\", which is not in the language's folder", ""},
    {"document list with a blank after a comma", "SD4800/English/Language.ini", "FAQ FILES=",
     "FAQ FILES=FAQ1, FAQ2,FAQ3", Severity::Error, "a blank after a comma is part of the name", ""},
    {"record with a disc that is not a digit", "SD3200/AP.INI", "PHOTODESK=",
     "PHOTODESK=A,%5\\Software\\Veltra\\PhotoDesk,0,0,Apps\\PhotoDesk\\Setup.exe,/"
     "KEY=\"HKLM\\Software\\Veltra\\PhotoDesk\" /NOTIFY",
     Severity::Error, "the disc number \"A\"", ""},
    {"record without a registry root", "DF60/AP.INI",
     "DOCUSCAN=", "DOCUSCAN=1,Software\\Veltra\\DocuScan,1,0,Apps\\DocuScan\\Setup.exe,/SHOW=1",
     Severity::Error, "does not start with %4\\ (current user) or %5\\", ""},
    {"record with a run mode that is not a digit", "DF60/AP.INI", "TRIGDESK=",
     "TRIGDESK=1,%5\\Software\\Veltra\\Trigdesk,x,1,Apps\\Trigdesk\\Setup.exe,/"
     "KEY=\"HKLM\\Software\\Veltra\\Trigdesk\"",
     Severity::Error, "the run mode \"x\"", ""},
    {"record whose setup program is missing", "SD4800/AP.INI", "TRIGDESK=",
     "TRIGDESK=1,%5\\Software\\Veltra\\Trigdesk,1,1,Apps\\Trigdsk\\Setup.exe,/"
     "KEY=\"HKLM\\Software\\Veltra\\Trigdesk\"",
     Severity::Error, "\"Apps\\Trigdsk\\Setup.exe\" is not on the disc", ""},
    {"language folder that is missing", "SD3200/AP.INI", "1031=", "1031=Germn,1031", Severity::Error,
     "the folder \"Germn\" is missing", ""},
    {"application without its size", "SD3200/AP.INI", "DOCUSCAN SIZES=", "DOCUSCAN SIZES=95 MB",
     Severity::Error, "DOCUSCAN SIZES \"95 MB\" is not a number", ""},
    {"picture with bytes appended", "SD3200/German/BackGround.bmp", "", "+garbage", Severity::Error,
     "the size in its header is not the file's length", ""},
    {"picture that is not a BMP", "DF60/English/FAQ_1.bmp", "", "^GI", Severity::Error, "not a BMP file", ""},
    {"setup that writes another key", "SD4800/AP.INI", "COLORCAL=",
     "COLORCAL=2,%4\\Software\\Veltra\\ColorCal,1,0,Apps\\ColorCal\\Setup.exe,/"
     "KEY=\"HKCU\\Software\\Veltra\\ColorKal\"",
     Severity::Warning, "never counts as installed", ""},
    {"mode 0 setup that never reports its end", "SD4800/AP.INI", "PHOTODESK=",
     "PHOTODESK=1,%5\\Software\\Veltra\\PhotoDesk,0,0,Apps\\PhotoDesk\\Setup.exe,/"
     "KEY=\"HKLM\\Software\\Veltra\\PhotoDesk\"",
     Severity::Warning, "the installer waits until it is ended", ""},
    {"language offered without a folder", "DF60/AP.INI", "1041=", "", Severity::Warning,
     "language 1041 is offered in Model.ini but has no folder here", "[LANGUAGE]"},
    {"disc without its start program", "install.exe", "", "-", Severity::Error, "install.exe is missing", ""},
    {"comment inside a section", "SD3200/English/Language.ini", "START=", "; START=", Severity::Warning,
     "comment inside section [SYSTEM]", ""},
    // Encodings.
    {"German texts saved as UTF-8", "SD3200/German/Language.ini", "", "=utf8", Severity::Warning,
     "this line is UTF-8 text, which the installer reads in code page 1252", "EXIT="},
    {"AP.INI with a UTF-8 byte-order mark", "SD4800/AP.INI", "", "=bom8", Severity::Error,
     "saved as UTF-8 with a byte-order mark", "\xEF\xBB\xBF[LANGUAGE]"},
    {"Japanese text with a broken Shift-JIS sequence", "DF60/Japanese/Language.ini",
     "TITLE=", "TITLE=%1 \x82 Setup", Severity::Warning, "not valid code page 932 text", ""},
    {"Japanese file ending in a lead byte", "SD3200/Japanese/Language.ini", "", "+\x82", Severity::Warning,
     "the file ends in the first byte of a double-byte character", "\x82"},
    {"text cut by a NUL byte", "SD3200/English/Language.ini", "TITLE=", "TITLE=%1 Set\x01up",
     Severity::Warning, "a NUL byte ends the text of this line", ""},
    {"section longer than the installer's buffer", "DF60/AP.INI", "[SYSTEM]", "=cut", Severity::Error,
     "[APPLICATION] is longer than the 32767 bytes the installer reads of a section: it reads FILLER only in "
     "part",
     "FILLER="},
    // Sizes and lists.
    {"driver size 0", "SD3200/AP.INI", "SIZES=", "SIZES=0", Severity::Warning,
     "the installer takes the driver for installed", ""},
    {"size beyond what the installer holds", "SD4800/AP.INI", "DOCUSCAN SIZES=", "DOCUSCAN SIZES=4294967391",
     Severity::Warning, "more than the installer can hold", ""},
    {"application listed twice", "SD3200/English/Language.ini", "OPTION=PHOTODESK,DOCUSCAN,TRIGDESK",
     "OPTION=PHOTODESK,DOCUSCAN,PHOTODESK", Severity::Warning, "lists \"PHOTODESK\" twice", ""},
    {"list with an empty name", "SD4800/German/Language.ini", "OPTION=PHOTODESK,DOCUSCAN,TRIGDESK",
     "OPTION=,PHOTODESK,DOCUSCAN,TRIGDESK", Severity::Warning, "has an empty name", ""},
    {"custom list longer than the rows that fit", "DF60/English/Language.ini",
     "OPTION=PHOTODESK,DOCUSCAN,COLORCAL",
     "OPTION=PHOTODESK,DOCUSCAN,COLORCAL,TRIGDESK,SCANVIEW,PDFMAKER,FILECABINET", Severity::Warning,
     "lists 7 applications, but 6 rows fit above the space labels", ""},
    // The language library.
    {"language library without the completion screen", "SD3200/German/Language.Dll", "", "=dll-182",
     Severity::Error, "Language.Dll lacks dialog 182 of the installer's screens", ""},
    {"language library for another processor", "SD4800/English/Language.Dll", "", "=dll-x64", Severity::Error,
     "Language.Dll is not a 32-bit library", ""},
    // Texts shown as they stand.
    {"title with a conversion", "SD3200/English/Language.ini", "TITLE=", "TITLE=%1 Setup (%s)",
     Severity::Warning, "[SYSTEM] TITLE has \"%s\", which the installer shows as it stands", ""},
    {"exit question with a conversion", "SD4800/German/Language.ini",
     "EXIT=", "EXIT=$02,Beenden,%n Installation beenden?", Severity::Warning, "[SYSTEM] EXIT has \"%n\"", ""},
    {"completion text with a conversion", "DF60/English/Language.ini",
     "DESCRPTION-TOP=", "DESCRPTION-TOP=Setup has installed %d programs.", Severity::Warning,
     "[REBOOT] DESCRPTION-TOP has \"%d\"", ""},
    {"model name with a placeholder", "Model.ini", "1033=ScanDesk 3200,",
     "1033=ScanDesk %2,Veltra ScanDesk 3200", Severity::Warning,
     "[SD3200] 1033 has \"%2\": the names go into the texts as they stand", ""},
    {"installation path with both folder macros", "Model.ini", "PATH=", "PATH=%1\\Veltra\\%2",
     Severity::Warning, "[INSTALL] PATH keeps \"%2\" as it stands", ""},
    {"start program that is not on the disc", "SD4800/English/Language.ini", "START=", "START=Tour",
     Severity::Warning, "[SYSTEM] START names \"Tour\", which is not on the disc", ""},
    // Unattended runs.
    {"record without a quiet form", "SD3200/AP.INI", "TRIGDESK QUIET=", "", Severity::Warning,
     "[APPLICATION] TRIGDESK: no TRIGDESK QUIET", "TRIGDESK="},
};

// A whole-file change of a broken copy, or the file unchanged when the code is none of these.
std::string ChangeWholeFile(const std::string& original, const std::string& code) {
    if (code == "=utf8") { // Latin-1 bytes as UTF-8
        std::string utf8;
        for (unsigned char c : original)
            utf8 += c < 0x80
                        ? std::string(1, static_cast<char>(c))
                        : std::string{static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        return utf8;
    }
    if (code == "=bom8")
        return "\xEF\xBB\xBF" + original;
    if (code == "=dll-182")
        return LanguageLibrary({{5, 182}});
    if (code == "=dll-x64")
        return LanguageLibrary({}, 0x8664);
    return original;
}

TEST(DiscCheck, EachBrokenCopyShowsItsFindingAtItsFileAndLine) {
    DiscCopy disc;
    int detected = 0, onTarget = 0, reported = 0;
    for (const BrokenCopy& broken : kBrokenCopies) {
        SCOPED_TRACE(broken.name);
        const fs::path path = disc.Root() / broken.file;
        const std::string original = ReadFile(path);
        ASSERT_FALSE(original.empty()) << path;
        std::string changed = original;
        int line = 0;
        if (*broken.line) {
            line = LineStartingWith(original, broken.line);
            ASSERT_NE(line, 0) << broken.line;
            const size_t begin = changed.find(std::string("\n") + broken.line) + 1;
            const size_t end = changed.find('\n', begin);
            std::string replacement = broken.replacement;
            if (replacement == "=cut") // one line longer than the buffer before the line
                replacement = "FILLER=" + std::string(33000, 'x') + "\r\n" + broken.line;
            std::replace(replacement.begin(), replacement.end(), '\x01', '\0'); // \x01 stands for a NUL byte
            changed.replace(begin, end - begin + 1, replacement.empty() ? "" : replacement + "\r\n");
        } else {
            // "+text" appends the text, "^xy" overwrites the first two bytes, "-" removes the file,
            // "=..." rewrites it whole.
            if (broken.replacement[0] == '=')
                changed = ChangeWholeFile(original, broken.replacement);
            else if (broken.replacement[0] == '-')
                changed.clear();
            else if (broken.replacement[0] == '+')
                changed += broken.replacement + 1;
            else
                changed.replace(0, 2, broken.replacement + 1);
        }
        if (*broken.lineOf)
            line = LineStartingWith(changed, broken.lineOf);
        if (changed.empty())
            fs::remove(path);
        else
            WriteFile(path, changed);
        const std::vector<Finding> findings = disc.Check();
        WriteFile(path, original);

        const std::string file = std::string("disc/") + broken.file;
        int errors = 0;
        bool found = false;
        for (const Finding& f : findings) {
            errors += f.severity == Severity::Error;
            found = found || (f.file == file && f.line == line && f.severity == broken.severity &&
                              f.message.find(broken.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << "expected at " << file << ":" << line << "\n" << Describe(findings);
        EXPECT_EQ(errors, broken.severity == Severity::Error ? 1 : 0) << Describe(findings);
        detected += found;
        for (const Finding& f : findings)
            onTarget += f.file == file && f.line == line;
        reported += static_cast<int>(findings.size());
    }
    // Recall: the copies whose fault is named; precision: the findings that name the fault's place.
    const int copies = static_cast<int>(std::size(kBrokenCopies));
    std::printf("broken copies: %d; recall %.1f %%, precision %.1f %% (%d of %d findings at the fault)\n",
                copies, 100.0 * detected / copies, 100.0 * onTarget / reported, onTarget, reported);
    EXPECT_GE(onTarget * 100, reported * 95);
}

// Every picture the installer's own check refuses is reported with its reason, one reason per
// verdict; a picture it accepts (run-length ones included) gives no finding.
TEST(DiscCheck, EachPictureTheInstallerRefusesIsReportedWithItsOwnReason) {
    DiscCopy disc;
    const fs::path picture = disc.Root() / "SD3200" / "English" / "FAQ_1.bmp";
    const std::string shown = "disc/SD3200/English/FAQ_1.bmp";
    const std::string original = ReadFile(picture);
    // One model is enough, and checks in a third of the time.
    std::string table = ReadFile(disc.Root() / "Model.ini");
    for (const char* other : {"DF60=DF60\r\n", "SD4800=SD4800\r\n"})
        table.erase(table.find(other), std::string(other).size());
    WriteFile(disc.Root() / "Model.ini", table);
    std::map<BmpVerdict, std::string> reasons;
    std::vector<damaged::Bytes> accepted = {damaged::RunLength(4), damaged::RunLength(8)};
    for (const damaged::Case& c : damaged::Cases()) {
        SCOPED_TRACE(c.name);
        const damaged::Bytes file = damaged::File(c);
        WriteFile(picture, std::string(file.begin(), file.end()));
        std::vector<std::string> messages;
        for (const Finding& f : disc.Check())
            if (f.file == shown)
                messages.push_back(f.message);
        if (c.expected == BmpVerdict::Accepted) {
            EXPECT_TRUE(messages.empty()) << messages.front();
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].find("the installer refuses this picture: "), 0u) << messages[0];
        auto known = reasons.emplace(c.expected, messages[0]);
        EXPECT_EQ(known.first->second, messages[0]);
    }
    for (const damaged::Bytes& file : accepted) {
        WriteFile(picture, std::string(file.begin(), file.end()));
        for (const Finding& f : disc.Check())
            EXPECT_NE(f.file, shown) << f.message;
    }
    WriteFile(picture, original);
    std::set<std::string> distinct;
    for (const auto& [verdict, message] : reasons) {
        EXPECT_EQ(message.find("the installer refuses it"), std::string::npos) << "no reason told";
        distinct.insert(message);
    }
    EXPECT_EQ(distinct.size(), reasons.size());
    EXPECT_GE(reasons.size(), 8u);
}

// Findings come out by file and line whatever order the checks found them in, the unattended
// run's after the others under their heading; JSON carries each file's text as UTF-8.
TEST(DiscCheck, FindingsPrintInFileAndLineOrderAsLinesAndAsJson) {
    Findings findings;
    findings.UnattendedWarning("disc/SD3200/AP.INI", 9, "[APPLICATION] TRIGDESK has no quiet form");
    findings.Warning("disc/SD3200/Hand.cur", 0, "missing \x83\x5c\n");
    findings.Error("disc/Model.ini", 12, "[COLOR] 03 has \"15\" numbers");
    findings.Warning("disc/Model.ini", 3, "first");
    findings.NoteCodePage("disc/SD3200/Hand.cur", 0, 932);
    const std::vector<Finding> list = findings.List();
    EXPECT_EQ(FindingsText(list),
              "disc/Model.ini:3: warning: first\n"
              "disc/Model.ini:12: error: [COLOR] 03 has \"15\" numbers\n"
              "disc/SD3200/Hand.cur: warning: missing \x83\x5c\\n\n"
              "unattended installation: records started without a quiet form\n"
              "disc/SD3200/AP.INI:9: warning: [APPLICATION] TRIGDESK has no quiet form\n");
    const std::string json = FindingsJson(list);
    EXPECT_NE(json.find("{\"file\": \"disc/Model.ini\", \"line\": 12, \"severity\": \"error\", \"topic\": "
                        "\"disc\", \"message\": \"[COLOR] 03 has \\\"15\\\" numbers\"}"),
              std::string::npos)
        << json;
    // Code page 932's 0x83 0x5C is the katakana SO, U+30BD.
    EXPECT_NE(json.find("\"message\": \"missing \xE3\x82\xBD\\u000a\"}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"topic\": \"unattended\""), std::string::npos) << json;
    EXPECT_EQ(FindingsJson({}), "[]\n");
    EXPECT_EQ(SummaryLine(3, 9, findings.ErrorCount(), findings.WarningCount()),
              "3 models, 9 languages: 1 error, 3 warnings\n");
}

// Names as Windows finds them: the INI's text read in its line's code page and compared with the
// names on the disc without regard to case, beyond ASCII too, and ".." resolved on the way; a path
// that ".." takes above the disc's root is not on the disc.
TEST(DiscCheck, NamesAreFoundAsWindowsFindsThem) {
    const struct {
        const char* name;
        const char* folder;  // renamed on the disc, when not empty
        const char* newName; // UTF-8, as the native file system holds it
        const char* line;    // the start of the SD3200/AP.INI line to change
        const char* replacement;
        const char* error; // the one error, when not empty
    } kCases[] = {
        {"a folder name in code page 1252", "SD3200/German", "Deutsch_\xC3\xA9",
         "1031=", "1031=Deutsch_\xE9,1031", ""},
        {"in another case", "SD3200/German", "g\xC3\xA9rman", "1031=", "1031=G\xC9RMAN,1031", ""},
        {"in code page 932", "SD3200/Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
         "1041=", "1041=\x93\xFA\x96\x7B\x8C\xEA,1041", ""},
        {"whose second byte is a backslash's", "SD3200/Japanese", "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88",
         "1041=", "1041=\x83\x5C\x83\x74\x83\x67,1041", ""},
        {"a setup program by way of its folder's parent", "", "", "PHOTODESK=",
         "PHOTODESK=1,%5\\Software\\Veltra\\PhotoDesk,0,0,Apps\\..\\Apps\\PhotoDesk\\Setup.exe,/"
         "KEY=\"HKLM\\Software\\Veltra\\PhotoDesk\" /NOTIFY",
         ""},
        {"one above the disc's root", "", "", "PHOTODESK=",
         "PHOTODESK=1,%5\\Software\\Veltra\\PhotoDesk,0,0,Apps\\..\\..\\Apps\\PhotoDesk\\Setup.exe,/"
         "KEY=\"HKLM\\Software\\Veltra\\PhotoDesk\" /NOTIFY",
         "\"Apps\\..\\..\\Apps\\PhotoDesk\\Setup.exe\" is not on the disc"},
    };
    DiscCopy disc;
    const fs::path ap = disc.Root() / "SD3200" / "AP.INI";
    const std::string original = ReadFile(ap);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string changed = original;
        const size_t begin = changed.find(std::string("\n") + c.line) + 1;
        ASSERT_NE(begin, 0u) << c.line;
        changed.replace(begin, changed.find('\r', begin) - begin, c.replacement);
        WriteFile(ap, changed);
        if (*c.folder)
            fs::rename(disc.Root() / c.folder, disc.Root() / "SD3200" / c.newName);
        std::vector<std::string> errors;
        for (const Finding& f : disc.Check())
            if (f.severity == Severity::Error)
                errors.push_back(FindingsText({f}));
        if (*c.folder)
            fs::rename(disc.Root() / "SD3200" / c.newName, disc.Root() / c.folder);
        WriteFile(ap, original);
        if (!*c.error) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << errors.front();
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

// The installer finds the lines of a list's names in any case, so the check does: lists that spell
// their names in mixed case check as the sample's own; a name twice in two cases runs its setup twice.
TEST(DiscCheck, ListsThatSpellTheirNamesInAnyCaseAreCheckedAsTheInstallerReadsThem) {
    DiscCopy disc;
    const fs::path path = disc.Root() / "SD3200" / "English" / "Language.ini";
    const std::string original = ReadFile(path);
    const auto withLists = [&](const char* standard, const char* custom) {
        std::string changed = original;
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"OPTION=PHOTODESK,DOCUSCAN,TRIGDESK\r", standard},
              {"OPTION=PHOTODESK,DOCUSCAN,COLORCAL,TRIGDESK,SCANVIEW,PDFMAKER\r", custom}}) {
            const size_t at = changed.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                changed.replace(at, from.size(), "OPTION=" + to + "\r");
        }
        WriteFile(path, changed);
        const std::vector<Finding> findings = disc.Check();
        WriteFile(path, original);
        return findings;
    };
    const std::vector<Finding> mixed =
        withLists("PhotoDesk,docuscan,TrigDesk", "photodesk,DocuScan,ColorCal,trigdesk,ScanView,PdfMaker");
    EXPECT_TRUE(mixed.empty()) << Describe(mixed);

    const std::vector<Finding> twice =
        withLists("PhotoDesk,photodesk", "PHOTODESK,DOCUSCAN,COLORCAL,TRIGDESK,SCANVIEW,PDFMAKER");
    ASSERT_EQ(twice.size(), 1u) << Describe(twice);
    EXPECT_EQ(twice[0].severity, Severity::Warning);
    EXPECT_NE(twice[0].message.find("lists \"photodesk\" twice"), std::string::npos) << twice[0].message;
}

// The same finding in thirty models' AP.INI files, a text of code page 1252 in its message, is
// listed twenty times and then counted; every finding, the counted one included, must reach a JSON
// parser as UTF-8 with its text intact, as must a file name that is not UTF-8 at all.
TEST(DiscCheck, JsonIsUtf8WhateverTheDiscHolds) {
    Findings findings;
    for (int model = 0; model < 30; ++model) {
        const std::string ap = "disc/M" + std::to_string(model) + "/AP.INI";
        findings.NoteCodePage(ap, 0, 1252);
        findings.Error(ap, 3,
                       "[LANGUAGE] 1036: the folder \"Fran\xE7"
                       "ais\" is missing");
    }
    findings.Warning("disc/M0/Caf\xE9.bmp", 0, "plain");
    const fs::path file = fs::temp_directory_path() / ("disccheck-json-" + std::to_string(::getpid()));
    WriteFile(file, FindingsJson(findings.List()));
    // Strict UTF-8 and JSON; each message about the folder names it as written.
    const std::string parse = "python3 -c 'import json, sys\n"
                              "items = json.loads(open(sys.argv[1], \"rb\").read().decode(\"utf-8\"))\n"
                              "folders = [i for i in items if \"1036\" in i[\"message\"]]\n"
                              "assert len(folders) == 21, len(folders)\n"
                              "assert all(\"Fran\\u00e7ais\" in i[\"message\"] for i in folders), folders\n"
                              "assert \"and 10 more findings\" in folders[-1][\"message\"], folders[-1]\n"
                              "assert any(i[\"file\"] == \"disc/M0/Caf\\ufffd.bmp\" for i in items)' " +
                              file.string();
    EXPECT_EQ(std::system(parse.c_str()), 0) << ReadFile(file);
    fs::remove(file);
}

// A literal's bytes, NUL bytes included.
template <size_t N> std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// The checks of a file's bytes and the store the installer's reader fills agree on every line's
// number, whatever ends the lines: a finding about a line names the line the key was read from.
TEST(DiscCheck, TheChecksAndTheStoreNumberTheLinesAlike) {
    const struct {
        const char* name;
        std::string bytes;
        int line; // of the key BAD, and of the finding about it
    } kFiles[] = {
        {"carriage return and line feed", Bytes("[S]\r\nA=1\r\nBAD=x\0y\r\n"), 3},
        {"carriage returns only", Bytes("[S]\rA=1\rBAD=x\0y\r"), 3},
        {"line feeds with a carriage return inside a line", Bytes("[S]\rA=1\nBAD=x\0y"), 2},
        {"UTF-16 with carriage returns only",
         Bytes("\xFF\xFE[\0S\0]\0\r\0A\0=\0001\0\r\0B\0A\0D\0=\0\x42\x30\r\0"), 3},
    };
    const fs::path root = fs::temp_directory_path() / ("disccheck-lines-" + std::to_string(::getpid()));
    fs::create_directories(root);
    for (const auto& c : kFiles) {
        SCOPED_TRACE(c.name);
        WriteFile(root / "Language.ini", c.bytes);
        Findings findings;
        const DiscIniFile file =
            ReadDiscIni(DiscTree(root, "disc"), "Language.ini", TextEncoding{1252, false}, findings);
        ASSERT_TRUE(file.loaded);
        EXPECT_EQ(file.store.LineOf("S", "BAD"), c.line);
        const std::vector<Finding> list = findings.List();
        ASSERT_EQ(list.size(), 1u) << FindingsText(list);
        EXPECT_EQ(list[0].line, c.line) << FindingsText(list);
    }
    fs::remove_all(root);
}

// A file's findings beyond the limit are counted in one closing finding, so that output and
// memory stay in proportion to the disc.
TEST(DiscCheck, FindingsBeyondTheLimitOfAFileAreCountedNotKept) {
    Findings findings;
    for (int i = 0; i < Findings::kPerFileLimit + 50; ++i)
        findings.Warning("disc/a.ini", i + 1, "w" + std::to_string(i));
    findings.Error("disc/a.ini", 1000, "e");
    findings.Warning("disc/b.ini", 1, "w");
    const std::vector<Finding> list = findings.List();
    ASSERT_EQ(list.size(), static_cast<size_t>(Findings::kPerFileLimit + 2));
    EXPECT_EQ(list[Findings::kPerFileLimit].message,
              "and 51 more findings about this file (1 error), not listed");
    EXPECT_EQ(list[Findings::kPerFileLimit].severity, Severity::Error);
    EXPECT_EQ(findings.ErrorCount(), 1);
    EXPECT_EQ(findings.WarningCount(), Findings::kPerFileLimit + 51);
}

// The same message about many files (a picture missing from every language's folder) is kept
// for the first files and counted for the rest.
TEST(DiscCheck, AMessageRepeatedForManyFilesIsCountedAfterItsFirst) {
    Findings findings;
    for (int i = 0; i < Findings::kPerMessageLimit + 30; ++i)
        findings.Error("disc/L" + std::to_string(1000 + i) + "/Hand.cur", 0, "Hand.cur is missing");
    findings.Warning("disc/L1000/Hand.cur", 0, "other");
    const std::vector<Finding> list = findings.List();
    ASSERT_EQ(list.size(), static_cast<size_t>(Findings::kPerMessageLimit + 2));
    EXPECT_EQ(list.back().message, "and 30 more findings elsewhere, not listed, of: Hand.cur is missing");
    EXPECT_EQ(list.back().severity, Severity::Error);
    EXPECT_EQ(findings.ErrorCount(), Findings::kPerMessageLimit + 30);
}

namespace {

std::u16string Utf16(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t point = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k)
            point = point << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (point >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(point);
        }
    }
    return out;
}

std::string Utf16FileBytes(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

} // namespace

// The profile calls read a UTF-16 INI file as they read the ANSI one: every INI file of the disc
// saved as UTF-16 gives the same store and no finding.
TEST(DiscCheck, TheDiscSavedAsUtf16ReadsAsTheAnsiDisc) {
    DiscCopy disc;
    std::map<std::string, std::string> stores;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(disc.Root())) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".ini" || extension == ".INI")
            files.push_back(entry.path());
    }
    ASSERT_GT(files.size(), 10u);
    const DiscTree tree(disc.Root(), "disc");
    const auto encodingOf = [&](const fs::path& file) {
        const std::string name = file.filename().string();
        const bool japanese = file.parent_path().filename() == "Japanese" || name == "Model.ini";
        return TextEncoding{japanese ? 932 : 1252, name != "Language.ini"};
    };
    const auto dump = [&](const fs::path& file) {
        Findings ignored;
        const DiscIniFile ini =
            ReadDiscIni(tree, fs::relative(file, disc.Root()).string(), encodingOf(file), ignored);
        std::string text;
        for (const auto& [section, keys] : ini.store.Sections())
            for (const auto& [key, value] : keys)
                text += "[" + section + "]" + key + "=" + value + "\n";
        return text;
    };
    for (const fs::path& file : files)
        stores[file.string()] = dump(file);
    for (const fs::path& file : files) {
        const std::string ansi = ReadFile(file);
        WriteFile(file, Utf16FileBytes(Utf16(CodePageToUtf8(ansi, encodingOf(file).codePage))));
    }
    for (const fs::path& file : files)
        EXPECT_EQ(dump(file), stores[file.string()]) << file;
    EXPECT_EQ(Describe(disc.Check()), "");
}

// The installer reads a picture by the low 32 bits of its size: a 58-byte picture followed by
// 4 GiB of nothing is drawn, and is not read whole to find that out.
TEST(DiscCheck, APictureIsReadByTheLow32BitsOfItsSize) {
    DiscCopy disc;
    const fs::path picture = disc.Root() / "SD3200" / "English" / "FAQ_1.bmp";
    // One pixel, 24 bits: 14 + 40 + 4 bytes, the file size field 58.
    std::string bmp =
        "BM" + std::string("\x3A\0\0\0", 4) + std::string(4, '\0') + std::string("\x36\0\0\0", 4);
    bmp += std::string("\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0", 16) + std::string(24, '\0') +
           "\x10\x20\x30";
    bmp += '\0';
    ASSERT_EQ(bmp.size(), 58u);
    WriteFile(picture, bmp);
    for (const Finding& f : disc.Check())
        EXPECT_NE(f.file, "disc/SD3200/English/FAQ_1.bmp") << f.message;
    fs::resize_file(picture, (uint64_t{1} << 32) + 58); // sparse: nothing is written
    for (const Finding& f : disc.Check())
        EXPECT_NE(f.file, "disc/SD3200/English/FAQ_1.bmp") << f.message;
    fs::resize_file(picture, 59);
    bool refused = false;
    for (const Finding& f : disc.Check())
        refused = refused ||
                  (f.file == "disc/SD3200/English/FAQ_1.bmp" &&
                   f.message.find("the size in its header is not the file's length") != std::string::npos);
    EXPECT_TRUE(refused);
}

// A disc of many languages whose texts name none of the others: one finding per file, not one
// per pair of languages.
TEST(DiscCheck, MissingLanguageNamesAreOneFindingPerFile) {
    DiscCopy disc;
    std::string table = ReadFile(disc.Root() / "Model.ini");
    for (const char* other : {"DF60=DF60\r\n", "SD4800=SD4800\r\n"})
        table.erase(table.find(other), std::string(other).size());
    WriteFile(disc.Root() / "Model.ini", table);
    const fs::path model = disc.Root() / "SD3200";
    std::string ap = ReadFile(model / "AP.INI");
    const int count = 40;
    std::string entries;
    for (int i = 0; i < count; ++i) {
        const std::string code = std::to_string(20000 + i);
        entries += code + "=L" + std::to_string(i) + "," + code + "\r\n";
        fs::create_directory(model / ("L" + std::to_string(i)));
        fs::copy_file(model / "English" / "Language.ini", model / ("L" + std::to_string(i)) / "Language.ini");
        fs::copy_file(model / "English" / "Language.Dll", model / ("L" + std::to_string(i)) / "Language.Dll");
    }
    ap.insert(ap.find("1031="), entries);
    WriteFile(model / "AP.INI", ap);
    const std::string names =
        "[LANGUAGE] has no name for languages 20000, 20001, 20002, 20003, 20004 and 35 more";
    int kept = 0, counted = 0;
    for (const Finding& f : disc.Check()) {
        kept += f.message.find(names) == 0;
        if (f.message.find(" more findings elsewhere, not listed, of: " + names) != std::string::npos)
            counted = std::stoi(f.message.substr(4));
    }
    // Each of the 43 files lacks the names of the 40 new languages: one finding each, the first
    // ones listed and the rest counted.
    EXPECT_EQ(kept, Findings::kPerMessageLimit);
    EXPECT_EQ(kept + counted, count + 3);
}

// A path the ANSI file calls cannot open: the model's folder is named so long that its files'
// paths pass 259 characters from a disc at D:\.
TEST(DiscCheck, AModelFolderTooLongForItsFilesPathsIsReported) {
    DiscCopy disc;
    const std::string longName(230, 'M');
    fs::rename(disc.Root() / "DF60", disc.Root() / longName);
    std::string table = ReadFile(disc.Root() / "Model.ini");
    table.replace(table.find("DF60=DF60"), 9, "DF60=" + longName);
    WriteFile(disc.Root() / "Model.ini", table);
    const int line = LineStartingWith(table, "DF60=");
    bool found = false;
    for (const Finding& f : disc.Check())
        found = found || (f.file == "disc/Model.ini" && f.line == line &&
                          f.message.find("beyond the 259 that Windows opens") != std::string::npos);
    EXPECT_TRUE(found);
}

// Models that name the same folder share its files: each of its findings is given once, and the
// models' shared device key is named.
TEST(DiscCheck, ModelsSharingAFolderHaveItsFindingsOnce) {
    DiscCopy disc;
    std::string table = ReadFile(disc.Root() / "Model.ini");
    table.insert(table.find("SD4800=SD4800"), "SD3200B=sd3200\r\n");
    table += "\r\n[SD3200B]\r\n1031=A,B\r\n1033=A,B\r\n1041=A,B\r\n";
    WriteFile(disc.Root() / "Model.ini", table);
    const fs::path texts = disc.Root() / "SD3200" / "English" / "Language.ini";
    std::string english = ReadFile(texts);
    english.replace(english.find("TITLE="), 6, "TITLE=%s ");
    WriteFile(texts, english);
    int title = 0, sharedKey = 0;
    for (const Finding& f : disc.Check()) {
        title += f.message.find("[SYSTEM] TITLE has \"%s\"") == 0;
        sharedKey +=
            f.message == "model SD3200B has the device key of SD3200: an attached scanner is found as both";
    }
    EXPECT_EQ(title, 1);
    EXPECT_EQ(sharedKey, 1);
}
