// The preview's contact sheet: one HTML page with every screenshot of a disc in a grid, one table
// per model, its rows the screens and its columns the languages.
#pragma once

#include <string>
#include <vector>

struct PreviewShot {
    std::string model;
    std::string screen;                // as the sheet names the row
    std::string language;              // as the sheet names the column
    std::string file;                  // the picture, relative to the page
    std::vector<std::string> findings; // what is wrong on it, in words
};

// One shot per line, its fields separated by tabs (the findings last, separated by unit
// separators), so that separate runs (one per language, each under its own locale) add to one
// list; lines of other shapes are skipped.
std::string ShotLine(const PreviewShot& shot);
std::vector<PreviewShot> ReadShotLines(const std::string& text);

// Rows and columns in the order the shots first name them; a screen a language does not show
// leaves its cell empty. A screen with findings is framed and lists them under its picture, and
// the page begins with every finding.
std::string ContactSheetHtml(const std::string& title, const std::vector<PreviewShot>& shots);

// "model, language, screen: finding", one a line.
std::string FindingsText(const std::vector<PreviewShot>& shots);
