#include "install/config/Macros.h"

#include "install/config/CommaParts.h"
#include "install/config/DecimalText.h"
#include "install/config/LanguageCodes.h"
#include "install/config/MultiByteText.h"

namespace {

const std::string kNone;

bool Contains(const std::string& text, const char* what, const LeadByteTable& lead) {
    return FindInText(text, what, 0, lead) != std::string::npos;
}

size_t CommaAfter(const std::string& text, size_t from, const LeadByteTable& lead) {
    return from > text.size() ? std::string::npos : FindInText(text, ',', from, lead);
}

// Inserts the marker before the last character of the field [begin, end) (at its start when it is
// empty) and returns where the comma that ended the field now stands.
size_t MarkField(std::string& record, size_t begin, size_t end, char marker, const LeadByteTable& lead) {
    record.insert(LastCharStart(record, begin, end, lead), 1, marker);
    return end + 1;
}

void ExpandRootMacro(std::string& record, size_t fieldStart, const LeadByteTable& lead) {
    size_t fieldEnd = CommaAfter(record, fieldStart, lead);
    std::string field =
        record.substr(fieldStart, fieldEnd == std::string::npos ? std::string::npos : fieldEnd - fieldStart);
    const char* root = Contains(field, "%4", lead)   ? "HKEY_CURRENT_USER"
                       : Contains(field, "%5", lead) ? "HKEY_LOCAL_MACHINE"
                                                     : nullptr;
    if (root)
        record.replace(FindInText(record, '%', fieldStart, lead), 2, root);
}

// As printf's "%.4x": at least four lower-case digits.
std::string Hex4(int value) {
    unsigned rest = static_cast<unsigned>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdef"[rest % 16]);
        rest /= 16;
    } while (rest != 0 || digits.size() < 4);
    return digits;
}

void ExpandFolderMacros(std::string& record, const std::string& tail, const MacroValues& values,
                        const LeadByteTable& lead) {
    if (Contains(tail, "%1", lead))
        ReplaceAll(record, "%6", values.windowsDrive, lead);
    else if (Contains(tail, "%2", lead))
        ReplaceAll(record, "%2", values.programFiles, lead);
    else if (Contains(tail, "%3", lead))
        ReplaceAll(record, "%3", values.installPath, lead);
}

void ExpandLanguageMacros(std::string& record, const std::string& tail, const MacroValues& values,
                          const LeadByteTable& lead) {
    if (Contains(tail, "%DT", lead))
        ReplaceAll(record, "%DT", LanguageCodeText(values.languageCode), lead);
    else if (Contains(tail, "%HT", lead))
        ReplaceAll(record, "%HT", Hex4(values.languageCode), lead);
    else if (Contains(tail, "%Dt", lead))
        ReplaceAll(record, "%Dt", values.languageSecond, lead);
    else if (Contains(tail, "%Ht", lead))
        ReplaceAll(record, "%Ht", Hex4(ReadDecimal(values.languageSecond)), lead);
}

} // namespace

std::string ExpandMacros(std::string& record, const MacroValues& values, const LeadByteTable& lead) {
    size_t comma = CommaAfter(record, 0, lead);
    if (comma == std::string::npos)
        return kNone;
    comma = MarkField(record, 0, comma, '&', lead);

    ExpandRootMacro(record, comma + 1, lead);
    comma = CommaAfter(record, comma + 1, lead); // ends field 1
    if (comma == std::string::npos)
        return kNone;
    size_t fieldStart = comma + 1;
    comma = CommaAfter(record, fieldStart, lead); // ends field 2
    if (comma == std::string::npos)
        return kNone;
    comma = MarkField(record, fieldStart, comma, '@', lead);
    fieldStart = comma + 1;
    comma = CommaAfter(record, fieldStart, lead); // ends field 3
    if (comma == std::string::npos)
        return kNone;
    comma = MarkField(record, fieldStart, comma, '#', lead);

    fieldStart = comma + 1;
    comma = CommaAfter(record, fieldStart, lead); // ends field 4
    if (comma == std::string::npos)
        return record.substr(fieldStart);
    std::string program = record.substr(fieldStart, comma - fieldStart);
    const std::string tail = record.substr(comma + 1);
    ExpandFolderMacros(record, tail, values, lead);
    ExpandLanguageMacros(record, tail, values, lead);
    return program;
}

void ExpandInstallPath(std::string& path, const std::string& systemDrive, const std::string& programFiles,
                       const LeadByteTable& lead) {
    if (Contains(path, "%1", lead))
        ReplaceAll(path, "%1", systemDrive, lead);
    else if (Contains(path, "%2", lead))
        ReplaceAll(path, "%2", programFiles, lead);
}

void ExpandModelNames(std::string& text, const std::string& names, const LeadByteTable& lead) {
    ReplaceAll(text, "%1", TextBeforeFirstComma(names, lead), lead);
    ReplaceAll(text, "%2", TextAfterFirstComma(names, lead), lead);
}

std::string& TrimBlanks(std::string& text) {
    size_t end = text.find_last_not_of(" \t");
    text.erase(end == std::string::npos ? 0 : end + 1);
    text.erase(0, text.find_first_not_of(" \t"));
    return text;
}
