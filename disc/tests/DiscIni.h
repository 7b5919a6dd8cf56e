// A plain reader of the disc's INI files for the tests: section names and keys upper-cased
// (ASCII), values kept as bytes, comment lines and blank lines skipped, the first value of a
// repeated key kept.
#pragma once

#include <map>
#include <string>
#include <vector>

struct DiscIni {
    std::map<std::string, std::map<std::string, std::string>> sections;
    bool loaded = false;

    const std::map<std::string, std::string>& Section(const std::string& name) const;
    std::string Value(const std::string& section, const std::string& key) const; // empty when missing
    bool Has(const std::string& section, const std::string& key) const;
};

DiscIni ReadDiscIni(const std::string& path);

std::vector<std::string> SplitAtCommas(const std::string& text);
std::string BeforeFirstComma(const std::string& text);
std::string AfterFirstComma(const std::string& text); // the whole text when it has no comma
