#include "tools/screentour/ContactSheet.h"

#include <algorithm>
#include <cstdlib>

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

// A column of the sheet: one language at one scale.
struct Column {
    std::string language;
    int dpi;
};

const PreviewShot* FindShot(const std::vector<PreviewShot>& shots, const std::string& model,
                            const std::string& screen, const Column& column) {
    for (const PreviewShot& shot : shots)
        if (shot.model == model && shot.screen == screen && shot.language == column.language &&
            shot.dpi == column.dpi)
            return &shot;
    return nullptr;
}

// The shots' scales are named: they are not all at the default one.
bool NamesScales(const std::vector<PreviewShot>& shots) {
    return std::any_of(shots.begin(), shots.end(), [](const PreviewShot& s) { return s.dpi != kDefaultDpi; });
}

// "1033 English", or "1033 English, 144 DPI" where scales are named.
std::string ColumnName(const std::string& language, int dpi, bool namesScales) {
    return namesScales ? language + ", " + std::to_string(dpi) + " DPI" : language;
}

// The model's columns: its languages in the order the shots first name them, each at its scales
// from the smallest.
std::vector<Column> ColumnsOf(const std::vector<PreviewShot>& shots, const std::string& model) {
    std::vector<std::string> languages;
    for (const PreviewShot& shot : shots)
        if (shot.model == model)
            AddOnce(languages, shot.language);
    std::vector<Column> columns;
    for (const std::string& language : languages) {
        std::vector<int> dpis;
        for (const PreviewShot& shot : shots)
            if (shot.model == model && shot.language == language &&
                std::find(dpis.begin(), dpis.end(), shot.dpi) == dpis.end())
                dpis.push_back(shot.dpi);
        std::sort(dpis.begin(), dpis.end());
        for (int dpi : dpis)
            columns.push_back({language, dpi});
    }
    return columns;
}

} // namespace

constexpr char kFindingSeparator = '\x1f';

std::string ShotLine(const PreviewShot& shot) {
    std::string findings;
    for (const std::string& finding : shot.findings)
        findings += (findings.empty() ? "" : std::string(1, kFindingSeparator)) + finding;
    return shot.model + "\t" + shot.screen + "\t" + shot.language + "\t" + shot.file + "\t" + findings +
           "\t" + std::to_string(shot.dpi) + "\n";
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
        const int dpi = fields.size() == 6 ? std::atoi(fields[5].c_str()) : kDefaultDpi;
        if (fields.size() >= 4 && fields.size() <= 6 && dpi > 0) {
            PreviewShot shot{fields[0], fields[1], fields[2], fields[3], {}, dpi};
            if (fields.size() >= 5)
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
    const bool scales = NamesScales(shots);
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
                    Escaped(shot.model + ", " + ColumnName(shot.language, shot.dpi, scales) + ", " +
                            shot.screen) +
                    "</a>: " + Escaped(finding) + "</li>\n";
    html += list.empty() ? "<p>Nothing found to look at: every text fits and every glyph is there.</p>\n"
                         : "<p>Found on the screens:</p>\n<ul>\n" + list + "</ul>\n";
    for (const std::string& model : models) {
        std::vector<std::string> screens;
        for (const PreviewShot& shot : shots)
            if (shot.model == model)
                AddOnce(screens, shot.screen);
        const std::vector<Column> columns = ColumnsOf(shots, model);
        html += "<h2>" + Escaped(model) + "</h2>\n<table>\n<tr><th></th>";
        for (const Column& column : columns)
            html += "<th>" + Escaped(ColumnName(column.language, column.dpi, scales)) + "</th>";
        html += "</tr>\n";
        for (const std::string& screen : screens) {
            html += "<tr><th>" + Escaped(screen) + "</th>";
            for (const Column& column : columns) {
                const PreviewShot* shot = FindShot(shots, model, screen, column);
                if (!shot) {
                    html += "<td></td>";
                    continue;
                }
                html +=
                    (shot->findings.empty() ? std::string("<td>")
                                            : "<td class=\"finding\" id=\"" + Escaped(shot->file) + "\">") +
                    "<a href=\"" + Escaped(shot->file) + "\"><img src=\"" + Escaped(shot->file) +
                    "\" alt=\"" + Escaped(screen + ", " + ColumnName(column.language, column.dpi, scales)) +
                    "\"></a>";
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
    const bool scales = NamesScales(shots);
    std::string text;
    for (const PreviewShot& shot : shots)
        for (const std::string& finding : shot.findings)
            text += shot.model + ", " + ColumnName(shot.language, shot.dpi, scales) + ", " + shot.screen +
                    ": " + finding + "\n";
    return text;
}
