#include "tools/disccheck/Finding.h"

#include <cstdio>

namespace {

const char* SeverityName(Severity severity) {
    return severity == Severity::Error ? "error" : "warning";
}

// The disc's texts are bytes of its code pages, which need not be valid UTF-8: a byte above 127 is
// written as the character of that number (its Latin-1 reading), so the JSON stays valid and the
// bytes can be had back.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x80) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace

bool Findings::HasError() const {
    for (const Finding& finding : m_list)
        if (finding.severity == Severity::Error)
            return true;
    return false;
}

std::string FindingsText(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings) {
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
        json += i == 0 ? "\n" : ",\n";
        json += "  {\"file\": " + JsonString(f.file) + ", \"line\": " + std::to_string(f.line) +
                ", \"severity\": \"" + SeverityName(f.severity) +
                "\", \"message\": " + JsonString(f.message) + "}";
    }
    return json + (findings.empty() ? "]\n" : "\n]\n");
}
