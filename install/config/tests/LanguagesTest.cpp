/*
 * Checks how a language code is written as text, how the probe walks from the user's language to a
 * known variant, and how a language entry splits at its comma. It then builds the list of choices
 * from such entries and checks its order, its preselected item and when it is shown. The stores
 * are filled in memory through AddLines, and the probe asks a recording lambda, so both the answer
 * and the questions leading to it can be compared.
 */
#include "install/config/LanguageCodes.h"
#include "install/config/LanguageList.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(LanguageCodeText, AtLeastFourDigits) {
    EXPECT_EQ("1033", LanguageCodeText(1033));
    EXPECT_EQ("0009", LanguageCodeText(9));
    EXPECT_EQ("65535", LanguageCodeText(65535));
}

TEST(ProbeLanguage, ReachesTheFirstKnownVariant) {
    std::vector<std::string> asked;
    // The set is copied into the returned lambda, so a temporary may be passed; the record of
    // questions is shared and must be cleared between probes.
    auto knows = [&](const std::set<std::string>& known) {
        return [&asked, known](const std::string& code) {
            asked.push_back(code);
            return known.count(code) != 0;
        };
    };
    EXPECT_EQ(1033, ProbeLanguage(2057, knows({"1033", "1041"})));
    // 2057 is 0x0809: the low byte 9 stays while the high byte counts up, giving 9, 265, 521, 777
    // and then 1033 (4 * 256 + 9).
    EXPECT_EQ((std::vector<std::string>{"2057", "0009", "0265", "0521", "0777", "1033"}), asked);

    asked.clear();
    EXPECT_EQ(1031, ProbeLanguage(1031, knows({"1031", "0007"})));
    EXPECT_EQ(1u, asked.size());

    // Nothing known: 1 + 255 questions (high bytes 0 to 254), and the user's language stays.
    asked.clear();
    EXPECT_EQ(2057, ProbeLanguage(2057, knows({})));
    EXPECT_EQ(256u, asked.size());
    EXPECT_EQ(LanguageCodeText((254 << 8) | 9), asked.back());
}

TEST(LanguageValue, FolderAndSecondValue) {
    const LeadByteTable single;
    EXPECT_EQ("English", LanguageFolderName("English,1252", single));
    EXPECT_EQ("1252", LanguageSecondValue("English,1252", single));
    EXPECT_EQ("", LanguageFolderName("English", single));
    EXPECT_EQ("English", LanguageSecondValue("English", single));
    EXPECT_EQ("a", LanguageFolderName("a,b,c", single));
    EXPECT_EQ("b,c", LanguageSecondValue("a,b,c", single));
}

namespace {

// Builds the block as a section read from an INI file arrives: a NUL after each line and one more
// at the end, which the size includes.
void AddLines(IniStore& store, const std::string& section, std::initializer_list<std::string> lines) {
    std::string block;
    for (const std::string& line : lines)
        block += line + '\0';
    block += '\0';
    store.AddSectionLines(section, block.data(), block.size());
}

} // namespace

TEST(LanguageList, ItemsSelectionAndVisibility) {
    IniStore ap, language;
    AddLines(ap, "LANGUAGE", {"DEFAULT=1033", "2052=chs,936", "1033=eng,1252", "1031=deu,1252"});
    AddLines(language, "LANGUAGE", {"1033=English", "1031=German"});

    // Items follow the order of the codes, not of the lines added, and DEFAULT yields none.
    std::vector<LanguageItem> items = LanguageListItems(ap.Section("LANGUAGE"), language);
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ("German", items[0].name);
    EXPECT_EQ(1031, items[0].code);
    EXPECT_EQ("English", items[1].name);
    EXPECT_EQ("", items[2].name); // no name in Language.ini: an empty item, nothing created
    EXPECT_EQ(2052, items[2].code);
    EXPECT_EQ(nullptr, language.Find("LANGUAGE", "2052"));

    EXPECT_EQ(1, SelectedLanguageItem(items, "1033"));
    EXPECT_EQ(-1, SelectedLanguageItem(items, "1041"));
    EXPECT_EQ(-1, SelectedLanguageItem(items, "abc"));
    EXPECT_TRUE(ShowsLanguageList(ap.Section("LANGUAGE")));

    IniStore one;
    AddLines(one, "LANGUAGE", {"DEFAULT=1033", "1033=eng,1252"});
    EXPECT_FALSE(ShowsLanguageList(one.Section("LANGUAGE")));
    EXPECT_EQ(1u, LanguageListItems(one.Section("LANGUAGE"), language).size());
}

TEST(LanguageList, SwitchOnlyToAnotherLanguage) {
    EXPECT_EQ(std::nullopt, LanguageSwitchTarget(1033, "1033"));
    EXPECT_EQ(std::optional<std::string>("1031"), LanguageSwitchTarget(1031, "1033"));
    // The codes are compared as text: "0009" differs from "9", so this counts as a switch.
    EXPECT_EQ(std::optional<std::string>("0009"), LanguageSwitchTarget(9, "9"));
}
