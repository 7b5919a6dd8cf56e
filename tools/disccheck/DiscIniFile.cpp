#include "tools/disccheck/DiscIniFile.h"

#include "install/config/DecimalText.h"
#include "install/config/IniText.h"
#include "install/config/MultiByteText.h"
#include "install/config/NamedKeys.h"
#include "tools/disccheck/CodePage.h"

#include <map>

int DiscIniFile::LineOf(const std::string& section, const std::string& key) const {
    const int line = store.LineOf(section, key);
    return line != 0 ? line : store.LineOf(section);
}

std::string DiscIniFile::Text(const std::string& section, const std::string& key) const {
    const std::string* value = store.Find(section, key);
    return value ? *value : std::string();
}

bool DiscIniFile::Has(const std::string& section, const std::string& key) const {
    return store.Find(section, key) != nullptr;
}

std::string DiscIniFile::KeyNamed(const std::string& section, const std::string& name) const {
    const int page = codePage;
    const std::string* key = ::KeyNamed(store, section, name, [page](const std::string& text) {
        return FileSystemUpperCase(CodePageToUtf16(text, page));
    });
    return key ? *key : name;
}

namespace {

// The code page of a line: in a file of every language's texts, a key that is a language code
// makes it that language's line.
template <typename Text> int CodePageOfLine(const Text& line, const TextEncoding& encoding) {
    if (!encoding.linesByLanguage)
        return encoding.codePage;
    size_t at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    int code = 0, digits = 0;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9' && digits < 6; ++at, ++digits)
        code = code * 10 + (line[at] - '0');
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    return digits >= 4 && at < line.size() && line[at] == '=' ? CodePageOfLanguage(code) : encoding.codePage;
}

// Where a finding about one of many lines stands: the first line, and how many more there are.
struct LineTally {
    int first = 0;
    int more = 0;
    void Add(int line) { first == 0 ? void(first = line) : void(++more); }
    std::string Also(const char* what) const {
        return more == 0 ? std::string() : " (and " + std::to_string(more) + " more " + what + ")";
    }
};

// Text of more than seven bits that is UTF-8 throughout, which a single-byte code page shows as
// two or three characters for each of its letters.
bool ReadsAsUtf8(std::string_view line) {
    bool multiByte = false;
    for (size_t at = 0; at < line.size();) {
        if (static_cast<unsigned char>(line[at]) < 0x80) {
            ++at;
            continue;
        }
        const size_t length = Utf8SequenceLength(line, at);
        if (length == 0)
            return false;
        multiByte = true;
        at += length;
    }
    return multiByte;
}

// A lead byte without a trail byte the code page allows after it; npos when there is none.
size_t BrokenDoubleByte(std::string_view line, int codePage) {
    const LeadByteTable lead = LeadBytesOfCodePage(codePage);
    for (size_t at = 0; at < line.size(); ++at) {
        if (!lead.IsLead(static_cast<unsigned char>(line[at])))
            continue;
        if (at + 1 >= line.size() || !IsTrailByte(codePage, static_cast<unsigned char>(line[at + 1])))
            return at;
        ++at;
    }
    return std::string::npos;
}

// The checks of the bytes of an ANSI file, line by line; endsFile tells whether the last line
// runs to the file's end, without a line end after it.
void CheckAnsiLines(const std::vector<std::string_view>& lines, bool endsFile, const std::string& shown,
                    const TextEncoding& encoding, bool utf8Reported, Findings& findings) {
    LineTally nul, utf8, broken;
    int utf8Page = 0, brokenPage = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int number = static_cast<int>(i) + 1;
        const int codePage = CodePageOfLine(line, encoding);
        if (codePage != encoding.codePage)
            findings.NoteCodePage(shown, number, codePage);
        if (line.find('\0') != std::string::npos)
            nul.Add(number);
        if (IsDoubleByteCodePage(codePage)) {
            const size_t at = BrokenDoubleByte(line, codePage);
            // The last byte of the file is reported for itself, below.
            if (at != std::string::npos && !(endsFile && i + 1 == lines.size() && at + 1 == line.size()))
                broken.Add(number), brokenPage = codePage;
        } else if (!utf8Reported && ReadsAsUtf8(line)) {
            utf8.Add(number), utf8Page = codePage;
        }
    }
    if (nul.first)
        findings.Warning(shown, nul.first,
                         "a NUL byte ends the text of this line: the installer reads it only up to there" +
                             nul.Also("lines"));
    if (utf8.first)
        findings.Warning(shown, utf8.first,
                         "this line is UTF-8 text, which the installer reads in code page " +
                             std::to_string(utf8Page) +
                             ": each of its letters beyond ASCII shows as two or "
                             "three others; save the file as ANSI" +
                             utf8.Also("lines"));
    if (broken.first)
        findings.Warning(shown, broken.first,
                         "this line is not valid code page " + std::to_string(brokenPage) +
                             " text (a lead byte without its second byte): the installer shows another "
                             "character there" +
                             broken.Also("lines"));
    if (endsFile && !lines.empty()) {
        const std::string_view last = lines.back();
        const int codePage = CodePageOfLine(last, encoding);
        if (IsDoubleByteCodePage(codePage) && BrokenDoubleByte(last, codePage) + 1 == last.size())
            findings.Warning(
                shown, static_cast<int>(lines.size()),
                "the file ends in the first byte of a double-byte character: the installer shows "
                "another character in its place");
    }
}

// A UTF-16 file as the profile calls read it: each line in its code page. Reports the first line
// with characters that the code page lacks.
std::vector<std::string> DecodeUtf16(const std::string& bytes, bool bigEndian, const std::string& shown,
                                     const TextEncoding& encoding, Findings& findings) {
    std::u16string wide;
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        const unsigned char first = static_cast<unsigned char>(bytes[at]);
        const unsigned char second = static_cast<unsigned char>(bytes[at + 1]);
        wide += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    std::vector<std::string> text;
    LineTally lossy;
    int lossyPage = 0;
    const std::vector<std::u16string_view> lines = FileLines(std::u16string_view(wide));
    for (size_t i = 0; i < lines.size(); ++i) {
        const int codePage = CodePageOfLine(lines[i], encoding);
        if (codePage != encoding.codePage)
            findings.NoteCodePage(shown, static_cast<int>(i) + 1, codePage);
        bool lost = false;
        text.push_back(Utf16ToCodePage(std::u16string(lines[i]), codePage, lost));
        if (lost)
            lossy.Add(static_cast<int>(i) + 1), lossyPage = codePage;
    }
    if (lossy.first)
        findings.Warning(shown, lossy.first,
                         "this line has characters that code page " + std::to_string(lossyPage) +
                             ", in which the installer reads it, does not have: they show as \"?\"" +
                             lossy.Also("lines"));
    return text;
}

std::string KeyOf(const std::string& entry, const LeadByteTable& lead) {
    const size_t equals = FindInText(entry, '=', 0, lead);
    return equals == std::string::npos ? std::string() : UpperCase(entry.substr(0, equals), lead);
}

void CheckLayout(const IniText& text, const std::string& shown, const LeadByteTable& lead,
                 Findings& findings) {
    for (const IniTextLine& line : text.beforeFirstSection)
        if (!line.comment)
            findings.Warning(shown, line.number, "line before the first section is not read");
    std::map<std::string, int> sectionLines;
    for (const IniTextSection& section : text.sections) {
        const std::string name = UpperCase(section.name, lead);
        auto first = sectionLines.emplace(name, section.number);
        if (!first.second) {
            findings.Warning(shown, section.number,
                             "section [" + section.name + "] repeats the one on line " +
                                 std::to_string(first.first->second) + "; the installer reads only that one");
            continue;
        }
        std::map<std::string, int> keyLines;
        for (const IniTextLine& line : section.lines) {
            if (line.comment) {
                findings.Warning(shown, line.number,
                                 "comment inside section [" + section.name +
                                     "]: the installer takes every line the system returns for a section "
                                     "as an entry; keep comments above the first section");
                continue;
            }
            if (FindInText(line.text, '=', 0, lead) == std::string::npos)
                findings.Warning(shown, line.number, "line without \"=\" is stored under an empty key");
            auto key = keyLines.emplace(KeyOf(line.text, lead), line.number);
            if (!key.second && !key.first->first.empty())
                findings.Warning(shown, line.number,
                                 "[" + section.name + "] " + key.first->first + " repeats line " +
                                     std::to_string(key.first->second) +
                                     "; the installer keeps that first value");
        }
    }
}

void ReportCuts(const std::vector<IniTextCut>& cuts, const DiscIniFile& file, Findings& findings) {
    for (const IniTextCut& cut : cuts) {
        if (cut.section.empty()) {
            findings.Error(file.shown, cut.line,
                           "the section names up to here are longer than the 32767 bytes the installer "
                           "reads of them: it does not read this section or any after it");
            continue;
        }
        const std::string upper = UpperCase(cut.section, file.store.LeadBytes());
        std::string key;
        const auto section = file.store.Sections().find(upper);
        if (section != file.store.Sections().end())
            for (const auto& entry : section->second)
                if (file.store.LineOf(upper, entry.first) == cut.line)
                    key = entry.first;
        findings.Error(file.shown, cut.line,
                       "[" + cut.section +
                           "] is longer than the 32767 bytes the installer reads of a section: " +
                           (key.empty() ? std::string("it reads nothing from this line on")
                                        : "it reads " + key + " only in part and nothing after it"));
    }
}

} // namespace

DiscIniFile ReadDiscIni(const DiscTree& disc, const std::string& discPath, const TextEncoding& encoding,
                        Findings& findings) {
    const LeadByteTable lead =
        encoding.linesByLanguage ? LeadByteTable() : LeadBytesOfCodePage(encoding.codePage);
    DiscIniFile file{disc.Shown(discPath), false, IniStore(lead), encoding.codePage};
    // A language's file lies in a folder whose name its language's code page spells.
    std::optional<std::string> content = disc.Read(discPath, UINT64_MAX, encoding.codePage);
    if (!content || content->empty())
        return file;
    findings.NoteCodePage(file.shown, 0, encoding.codePage);
    const auto startsWith = [&](const char* mark) {
        return content->compare(0, std::string(mark).size(), mark) == 0;
    };
    // The file is split into its lines once, and every check reads those.
    std::vector<std::string> decoded;
    std::vector<std::string_view> lines;
    if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        decoded = DecodeUtf16(*content, startsWith("\xFE\xFF"), file.shown, encoding, findings);
        lines.assign(decoded.begin(), decoded.end());
    } else {
        const bool utf8Mark = startsWith("\xEF\xBB\xBF");
        if (utf8Mark) {
            // The rest is read without the mark, so that its one cause is its one finding.
            findings.Error(
                file.shown, 1,
                "the file is saved as UTF-8 with a byte-order mark; Windows reads INI files as ANSI "
                "(here code page " +
                    std::to_string(encoding.codePage) +
                    ") or UTF-16 and takes the mark for text: save it as ANSI");
            content->erase(0, 3);
        }
        lines = FileLines(std::string_view(*content));
        const bool endsFile =
            !lines.empty() && lines.back().data() + lines.back().size() == content->data() + content->size();
        CheckAnsiLines(lines, endsFile, file.shown, encoding, utf8Mark, findings);
    }
    if (lines.empty())
        return file; // only the byte-order mark: the profile calls find nothing
    const IniText ini = ReadIniLines(lines);
    std::vector<IniTextCut> cuts;
    LoadIniSections(file.store, ini, &cuts);
    file.loaded = true;
    CheckLayout(ini, file.shown, lead, findings);
    ReportCuts(cuts, file, findings);
    return file;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
    return quoted + "\"";
}
