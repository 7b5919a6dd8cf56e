#include "tools/screentour/ContactSheet.h"

#include <algorithm>

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void AddOnce(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

const PreviewShot* FindShot(const std::vector<PreviewShot>& shots, const std::string& model,
                            const std::string& screen, const std::string& language) {
    for (const PreviewShot& shot : shots)
        if (shot.model == model && shot.screen == screen && shot.language == language)
            return &shot;
    return nullptr;
}

} // namespace

constexpr char kFindingSeparator = '\x1f';

std::string ShotLine(const PreviewShot& shot) {
    std::string findings;
    for (const std::string& finding : shot.findings)
        findings += (findings.empty() ? "" : std::string(1, kFindingSeparator)) + finding;
    return shot.model + "\t" + shot.screen + "\t" + shot.language + "\t" + shot.file + "\t" + findings + "\n";
}

std::vector<PreviewShot> ReadShotLines(const std::string& text) {
    std::vector<PreviewShot> shots;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::vector<std::string> fields;
        for (size_t field = begin;;) {
            const size_t tab = text.find('\t', field);
            if (tab == std::string::npos || tab > end) {
                fields.push_back(text.substr(field, end - field));
                break;
            }
            fields.push_back(text.substr(field, tab - field));
            field = tab + 1;
        }
        if (fields.size() == 4 || fields.size() == 5) {
            PreviewShot shot{fields[0], fields[1], fields[2], fields[3], {}};
            if (fields.size() == 5)
                for (size_t at = 0; at < fields[4].size();) {
                    size_t next = fields[4].find(kFindingSeparator, at);
                    if (next == std::string::npos)
                        next = fields[4].size();
                    shot.findings.push_back(fields[4].substr(at, next - at));
                    at = next + 1;
                }
            shots.push_back(shot);
        }
        begin = end + 1;
    }
    return shots;
}

std::string ContactSheetHtml(const std::string& title, const std::vector<PreviewShot>& shots) {
    std::vector<std::string> models;
    for (const PreviewShot& shot : shots)
        AddOnce(models, shot.model);
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Escaped(title) +
        "</title>\n<style>body{font-family:sans-serif;background:#eee}table{border-collapse:collapse;"
        "margin-bottom:2em}th,td{border:1px solid #bbb;padding:4px;vertical-align:top;background:#fff}"
        "img{width:300px;display:block}td.finding{border:3px solid #d00}td.finding ul{color:#d00;"
        "width:300px;margin:4px 0;padding-left:1.2em;font-size:small}</style></head><body>\n<h1>" +
        Escaped(title) + "</h1>\n";
    std::string list;
    for (const PreviewShot& shot : shots)
        for (const std::string& finding : shot.findings)
            list += "<li><a href=\"#" + Escaped(shot.file) + "\">" +
                    Escaped(shot.model + ", " + shot.language + ", " + shot.screen) +
                    "</a>: " + Escaped(finding) + "</li>\n";
    html += list.empty() ? "<p>Nothing found to look at: every text fits and every glyph is there.</p>\n"
                         : "<p>Found on the screens:</p>\n<ul>\n" + list + "</ul>\n";
    for (const std::string& model : models) {
        std::vector<std::string> screens, languages;
        for (const PreviewShot& shot : shots)
            if (shot.model == model) {
                AddOnce(screens, shot.screen);
                AddOnce(languages, shot.language);
            }
        html += "<h2>" + Escaped(model) + "</h2>\n<table>\n<tr><th></th>";
        for (const std::string& language : languages)
            html += "<th>" + Escaped(language) + "</th>";
        html += "</tr>\n";
        for (const std::string& screen : screens) {
            html += "<tr><th>" + Escaped(screen) + "</th>";
            for (const std::string& language : languages) {
                const PreviewShot* shot = FindShot(shots, model, screen, language);
                if (!shot) {
                    html += "<td></td>";
                    continue;
                }
                html +=
                    (shot->findings.empty() ? std::string("<td>")
                                            : "<td class=\"finding\" id=\"" + Escaped(shot->file) + "\">") +
                    "<a href=\"" + Escaped(shot->file) + "\"><img src=\"" + Escaped(shot->file) +
                    "\" alt=\"" + Escaped(screen + ", " + language) + "\"></a>";
                if (!shot->findings.empty()) {
                    html += "<ul>";
                    for (const std::string& finding : shot->findings)
                        html += "<li>" + Escaped(finding) + "</li>";
                    html += "</ul>";
                }
                html += "</td>";
            }
            html += "</tr>\n";
        }
        html += "</table>\n";
    }
    return html + "</body></html>\n";
}

std::string FindingsText(const std::vector<PreviewShot>& shots) {
    std::string text;
    for (const PreviewShot& shot : shots)
        for (const std::string& finding : shot.findings)
            text += shot.model + ", " + shot.language + ", " + shot.screen + ": " + finding + "\n";
    return text;
}
