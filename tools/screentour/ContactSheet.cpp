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

std::string ShotLine(const PreviewShot& shot) {
    return shot.model + "\t" + shot.screen + "\t" + shot.language + "\t" + shot.file + "\n";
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
        if (fields.size() == 4)
            shots.push_back({fields[0], fields[1], fields[2], fields[3]});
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
        "img{width:300px;display:block}</style></head><body>\n<h1>" +
        Escaped(title) + "</h1>\n";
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
                html += shot ? "<td><a href=\"" + Escaped(shot->file) + "\"><img src=\"" +
                                   Escaped(shot->file) + "\" alt=\"" + Escaped(screen + ", " + language) +
                                   "\"></a></td>"
                             : std::string("<td></td>");
            }
            html += "</tr>\n";
        }
        html += "</table>\n";
    }
    return html + "</body></html>\n";
}
