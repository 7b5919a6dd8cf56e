#include "install/screens/DocumentList.h"

#include <gtest/gtest.h>

namespace {

IniStore Documents(std::initializer_list<std::pair<const char*, const char*>> entries) {
    IniStore store;
    for (const auto& [key, value] : entries)
        store.Value("DOCUMENT", key) = value;
    return store;
}

struct Case {
    const char* what;
    const char* list;
    std::vector<std::pair<std::string, std::string>> expected; // caption, file
};

TEST(DocumentEntries, WalkTheListAndSplitEachEntry) {
    const IniStore store = Documents({
        {"ONE", "First,One.htm"},
        {"TWO", " \tSecond\t,Two.htm \t"},
        {"COMMAS", "Caption,Part,More.htm"},
        {"BARE", "Bare.htm"},
    });
    const Case cases[] = {
        {"one key", "ONE", {{"First", "One.htm"}}},
        {"three keys in list order",
         "TWO,ONE,BARE",
         {{"Second\t", "Two.htm"}, {"First", "One.htm"}, {"", "Bare.htm"}}},
        {"blanks trimmed at the entry's ends only", "TWO", {{"Second\t", "Two.htm"}}},
        {"the first comma splits", "COMMAS", {{"Caption", "Part,More.htm"}}},
        {"an entry without a comma is a file", "BARE", {{"", "Bare.htm"}}},
        {"an empty list still gives one empty item", "", {{"", ""}}},
        {"a trailing comma adds nothing", "ONE,", {{"First", "One.htm"}}},
        {"a blank after a comma starts the next key", "ONE, TWO", {{"First", "One.htm"}, {"", ""}}},
        {"a missing key gives an empty entry", "ONE,NONE", {{"First", "One.htm"}, {"", ""}}},
        {"lower case names no key", "one", {{"", ""}}},
    };
    for (const Case& c : cases) {
        IniStore withList = store;
        withList.Value("DOCUMENT", "LIST") = c.list;
        std::vector<std::pair<std::string, std::string>> got;
        for (const DocumentEntry& entry : DocumentEntries(withList, "LIST"))
            got.emplace_back(entry.caption, entry.file);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(DocumentEntries, MissingListKeyActsAsEmpty) {
    const std::vector<DocumentEntry> entries = DocumentEntries(IniStore(), "MANUAL FILES");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].caption, "");
    EXPECT_EQ(entries[0].file, "");
}

} // namespace
