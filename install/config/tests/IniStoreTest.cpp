#include "install/config/IniStore.h"
#include "install/config/IniText.h"
#include "install/config/tests/CodePage932.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A section as the private-profile section call returns it: zero-terminated lines, then an empty one.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string block;
    for (const std::string& line : lines)
        block += line + '\0';
    return block + '\0';
}

void Add(IniStore& store, const std::string& section, const std::string& block) {
    store.AddSectionLines(section, block.data(), block.size());
}

std::vector<std::string> Keys(const IniSection& section) {
    std::vector<std::string> keys;
    for (const auto& entry : section)
        keys.push_back(entry.first);
    return keys;
}

} // namespace

TEST(IniStore, SplitsLinesAtTheFirstEqualsSignAndKeepsValuesAsWritten) {
    IniStore store;
    Add(store, "system", Lines({"Title = Setup", "A=B=C", "two\\nwords", "no equals", "Line=one\\ntwo\\n"}));
    ASSERT_EQ(1u, store.Sections().size());
    const IniSection& system = store.Sections().begin()->second;
    EXPECT_EQ("SYSTEM", store.Sections().begin()->first);
    EXPECT_EQ(" Setup", system.at("TITLE "));
    EXPECT_EQ("B=C", system.at("A"));
    EXPECT_EQ("two\nwords", system.at("")); // a line without "=": empty key; the second is ignored
    EXPECT_EQ("one\ntwo\n", system.at("LINE"));
    EXPECT_EQ(4u, system.size());
}

TEST(IniStore, RepeatedKeysKeepTheFirstValueAcrossCaseAndSections) {
    IniStore store;
    Add(store, "Install", Lines({"Path=first", "PATH=second", "path=third"}));
    Add(store, "INSTALL", Lines({"Path=fourth", "Mode=1"}));
    EXPECT_EQ("first", store.Value("INSTALL", "PATH"));
    EXPECT_EQ("1", store.Value("INSTALL", "MODE"));
    EXPECT_EQ(1u, store.Sections().size());
}

TEST(IniStore, IteratesInCodePageOrder) {
    IniStore store;
    Add(store, "LANGUAGE", Lines({"DEFAULT=1033", "2052=chs,x", "1033=eng,x", "1028=cht,x"}));
    EXPECT_EQ((std::vector<std::string>{"1028", "1033", "2052", "DEFAULT"}), Keys(store.Section("LANGUAGE")));

    // Keys 1, 2, 10 sort as 1, 10, 2.
    Add(store, "COLOR", Lines({"2=b", "10=c", "1=a"}));
    EXPECT_EQ((std::vector<std::string>{"1", "10", "2"}), Keys(store.Section("COLOR")));
}

TEST(IniStore, LookupsCreateWhatIsMissing) {
    IniStore store;
    Add(store, "EMPTY", Lines({}));
    EXPECT_TRUE(store.IsEmpty()); // a section without lines is not stored

    EXPECT_EQ("", store.Value("NOSUCH", "KEY"));
    ASSERT_EQ(1u, store.Section("NOSUCH").size());
    EXPECT_EQ("", store.Section("NOSUCH").at("KEY"));

    EXPECT_FALSE(store.HasKey("OTHER", "KEY"));
    EXPECT_EQ(0u, store.Section("OTHER").size()); // HasKey creates the section, never the key
    EXPECT_EQ(2u, store.Sections().size());

    EXPECT_EQ(nullptr, store.Find("THIRD", "KEY"));
    EXPECT_EQ(2u, store.Sections().size());

    // The value is the stored text itself.
    store.Value("NOSUCH", "KEY") = "changed";
    EXPECT_EQ("changed", *store.Find("NOSUCH", "KEY"));

    store.Clear();
    EXPECT_TRUE(store.IsEmpty());
}

TEST(IniStore, DoubleByteNamesAndValuesStayWhole) {
    IniStore store(CodePage932());
    // Trail bytes 'a' and 'z' are not upper-cased, the trail '\' of SJIS_HYO followed by 'n' is no
    // line break, and the key ends at the real "=".
    Add(store, "s" SJIS_DI, Lines({"k" SJIS_HO "=" SJIS_HYO "n\\n", SJIS_HYO "=v"}));
    ASSERT_EQ(1u, store.Sections().size());
    EXPECT_EQ("S" SJIS_DI, store.Sections().begin()->first);
    const IniSection& section = store.Sections().begin()->second;
    ASSERT_EQ(1u, section.count("K" SJIS_HO));
    EXPECT_EQ(SJIS_HYO "n\n", section.at("K" SJIS_HO));
    EXPECT_EQ("v", section.at(SJIS_HYO));

    // A lead byte whose second byte is "=" forms one character, so this line has no "=".
    Add(store, "T", Lines({"\x81=x"}));
    EXPECT_EQ("\x81=x", store.Value("T", ""));
}

TEST(IniStore, ReadsNoFurtherThanTheBuffer) {
    IniStore store;
    // A buffer filled to its end without a terminator, as a truncated section could leave it.
    const std::string full = "KEY=value that runs to the end";
    Add(store, "S", full);
    EXPECT_EQ("value that runs to the end", store.Value("S", "KEY"));

    const char garbage[] = {'\x01', '=', '\xff', '\x00', '\x7f', '\x80', '=', '=', '\x00', '\x00', 'X'};
    IniStore binary;
    binary.AddSectionLines("\x01\xfe", garbage, sizeof garbage);
    EXPECT_EQ("\xff", binary.Value("\x01\xfe", "\x01"));
    EXPECT_EQ("=", binary.Value("\x01\xfe", "\x7f\x80"));
    EXPECT_EQ(2u, binary.Section("\x01\xfe").size()); // reading stopped at the empty line
}

TEST(IniStore, SplitProfileList) {
    const char list[] = "ONE\0TWO\0\0THREE\0";
    EXPECT_EQ((std::vector<std::string>{"ONE", "TWO"}), SplitProfileList(list, sizeof list));
    EXPECT_EQ((std::vector<std::string>{"ONE", "T"}), SplitProfileList(list, 5));
    EXPECT_TRUE(SplitProfileList(list, 0).empty());
}

TEST(IniText, EveryEntryKnowsItsLine) {
    IniStore store;
    ASSERT_TRUE(LoadIniText(store, "; head\r\n[System]\r\nTitle=a\r\n\r\n; note\r\nTitle=b\r\nExit = c\r\n"
                                   "[system]\r\nBack=d\r\n[Other]\r\nKey=e\r\n"));
    EXPECT_EQ(2, store.LineOf("SYSTEM"));
    EXPECT_EQ(3, store.LineOf("SYSTEM", "TITLE")); // the first value wins, and its line
    EXPECT_EQ(7, store.LineOf("SYSTEM", "EXIT"));
    EXPECT_EQ(11, store.LineOf("OTHER", "KEY"));
    EXPECT_FALSE(store.HasKey("SYSTEM", "BACK")); // the repeated section is not read
    EXPECT_EQ(0, store.LineOf("SYSTEM", "BACK"));
    EXPECT_EQ(0, store.LineOf("NOSUCH"));

    // In code page 932 the trail byte of a double-byte character is no letter: these are two sections.
    IniStore japanese(CodePage932());
    ASSERT_TRUE(LoadIniText(japanese, "[" SJIS_DI "]\nK=1\n[" SJIS_A "]\nK=2\n"));
    EXPECT_EQ(2u, japanese.Sections().size());

    const IniText text = ReadIniText("[A]\n; c\nk=v\n[A]\nx=y\n");
    ASSERT_EQ(2u, text.sections.size());
    EXPECT_TRUE(text.sections[0].lines[0].comment);
    EXPECT_EQ(4, text.sections[1].number);
    EXPECT_FALSE(LoadIniText(store, ""));
}
