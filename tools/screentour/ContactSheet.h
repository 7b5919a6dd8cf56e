// The preview's contact sheet: one HTML page with every screenshot of a disc in a grid, one table
// per model, its rows the screens and its columns the languages, each at every display scale drawn.
#pragma once

#include <string>
#include <vector>

struct PreviewShot {
    std::string model;
    std::string screen;                // as the sheet names the row
    std::string language;              // as the sheet names the column
    std::string file;                  // the picture, relative to the page
    std::vector<std::string> findings; // what is wrong on it, in words
    int dpi = 96;                      // the display scale it was drawn at
};

constexpr int kDefaultDpi = 96;

// One shot per line, its fields separated by tabs (the findings, separated by unit separators,
// then the scale), so that separate runs (one per language and scale, each under its own locale
// and wineserver) add to one list; a line without a scale is at the default one, lines of other
// shapes are skipped.
std::string ShotLine(const PreviewShot& shot);
std::vector<PreviewShot> ReadShotLines(const std::string& text);

// Rows and languages in the order the shots first name them, each language's scales side by side
// from the smallest; a screen a language does not show leaves its cell empty. A screen with findings is
// framed and lists them under its picture, and the page begins with every finding.
std::string ContactSheetHtml(const std::string& title, const std::vector<PreviewShot>& shots);

// "model, language, screen: finding", one a line; when the shots are not all at the default scale,
// the language is followed by the scale ("1033 English, 144 DPI"), as in the sheet's columns.
std::string FindingsText(const std::vector<PreviewShot>& shots);
