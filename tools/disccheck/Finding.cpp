#include "tools/disccheck/Finding.h"

#include "tools/disccheck/CodePage.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* SeverityName(Severity severity) {
    return severity == Severity::Error ? "error" : "warning";
}

// Text as a JSON string: quotes, backslashes and control characters escaped, and any byte that
// does not begin a well-formed UTF-8 sequence (a file name in another encoding) as U+FFFD.
std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    for (size_t at = 0; at < utf8.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(utf8[at]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(utf8, at);
            out += length == 0 ? std::string("\xEF\xBF\xBD") : utf8.substr(at, length);
            at += length == 0 ? 0 : length - 1;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The file's name is the system's text: UTF-8 natively, the ANSI code page on Windows, where
// code page 0 is the platform's own.
std::string FileNameUtf8(const std::string& name) {
#ifdef _WIN32
    return CodePageToUtf8(name, 0);
#else
    return name;
#endif
}

std::string Plural(int count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

} // namespace

void Findings::Add(Finding finding) {
    (finding.severity == Severity::Error ? m_errors : m_warnings)++;
    if (++m_messages[finding.message] > kPerMessageLimit) {
        ++m_repeats[finding.message].dropped;
        return;
    }
    if (m_messages[finding.message] == kPerMessageLimit)
        m_repeats[finding.message].last = finding;
    FileFindings& file = m_files[finding.file];
    if (static_cast<int>(file.kept.size()) < kPerFileLimit) {
        file.kept.push_back(std::move(finding));
        return;
    }
    ++file.dropped;
    file.droppedErrors += finding.severity == Severity::Error;
}

void Findings::NoteCodePage(const std::string& file, int line, int codePage) {
    m_codePages[file][line] = codePage;
}

std::vector<Finding> Findings::List() const {
    // The code page of a line of a file, or of the file as a whole.
    const auto codePageOf = [&](const std::string& name, int line) {
        const auto pages = m_codePages.find(name);
        if (pages == m_codePages.end())
            return 0;
        auto page = pages->second.find(line);
        if (page == pages->second.end())
            page = pages->second.find(0);
        return page == pages->second.end() ? 0 : page->second;
    };
    std::vector<Finding> list;
    for (Topic topic : {Topic::Disc, Topic::Unattended}) {
        // The map keeps the files in order; within a file, by line (one about the whole file first).
        for (const auto& [name, file] : m_files) {
            const size_t first = list.size();
            for (const Finding& kept : file.kept) {
                if (kept.topic != topic)
                    continue;
                Finding finding = kept;
                finding.codePage = codePageOf(name, finding.line);
                list.push_back(std::move(finding));
            }
            std::stable_sort(list.begin() + first, list.end(),
                             [](const Finding& a, const Finding& b) { return a.line < b.line; });
            if (topic == Topic::Disc && file.dropped > 0)
                list.push_back({file.droppedErrors > 0 ? Severity::Error : Severity::Warning, name, 0,
                                "and " + Plural(file.dropped, "more finding") + " about this file (" +
                                    Plural(file.droppedErrors, "error") + "), not listed"});
        }
        for (const auto& [message, repeats] : m_repeats)
            if (repeats.dropped > 0 && repeats.last.topic == topic)
                list.push_back({repeats.last.severity, repeats.last.file, repeats.last.line,
                                "and " + Plural(repeats.dropped, "more finding") +
                                    " elsewhere, not listed, of: " + message,
                                codePageOf(repeats.last.file, repeats.last.line), topic});
    }
    return list;
}

std::string FindingsText(const std::vector<Finding>& findings) {
    std::string text;
    bool heading = false;
    for (const Finding& f : findings) {
        if (f.topic == Topic::Unattended && !heading) {
            text += "unattended installation: records started without a quiet form\n";
            heading = true;
        }
        text += f.file;
        if (f.line > 0)
            text += ":" + std::to_string(f.line);
        text += std::string(": ") + SeverityName(f.severity) + ": ";
        for (char c : f.message)
            text += c == '\n' ? std::string("\\n") : std::string(1, c); // one finding, one line
        text += "\n";
    }
    return text;
}

std::string FindingsJson(const std::vector<Finding>& findings) {
    std::string json = "[";
    for (size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        const std::string message = f.codePage == 0 ? f.message : CodePageToUtf8(f.message, f.codePage);
        json += i == 0 ? "\n" : ",\n";
        json += "  {\"file\": " + JsonString(FileNameUtf8(f.file)) + ", \"line\": " + std::to_string(f.line) +
                ", \"severity\": \"" + SeverityName(f.severity) + "\", \"topic\": \"" +
                (f.topic == Topic::Disc ? "disc" : "unattended") + "\", \"message\": " + JsonString(message) +
                "}";
    }
    return json + (findings.empty() ? "]\n" : "\n]\n");
}

std::string SummaryLine(int models, int languages, int errors, int warnings) {
    return Plural(models, "model") + ", " + Plural(languages, "language") + ": " + Plural(errors, "error") +
           ", " + Plural(warnings, "warning") + "\n";
}
