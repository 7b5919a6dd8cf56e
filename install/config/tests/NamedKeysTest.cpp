#include "install/config/NamedKeys.h"

#include <gtest/gtest.h>

namespace {

// Code page 1252 folded as Windows folds it, for the letters these tests use: Latin-1's small
// letters to their capitals, ÿ to Ÿ (0x9F in the code page); ß has no simple capital.
std::u16string Fold1252(const std::string& text) {
    std::u16string folded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        char16_t unit = byte == 0x9F ? u'\u0178' : byte;
        if ((unit >= u'a' && unit <= u'z') || (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7))
            unit = static_cast<char16_t>(unit - 0x20);
        else if (unit == 0xFF)
            unit = u'\u0178';
        folded += unit;
    }
    return folded;
}

IniStore Store(std::initializer_list<const char*> lines) {
    IniStore store;
    for (const char* line : lines)
        store.AddSectionLine("custom", line);
    return store;
}

} // namespace

TEST(NamedKeys, ANameFindsItsKeyInAnyCaseAndTheStoreSpellingComesBack) {
    // "CAF\xC9" is CAFÉ, "caf\xE9" café; the store upper-cases the ASCII letters only.
    const IniStore store = Store({"PhotoDesk=1", "caf\xE9=2", "CAF\xC9 SIZES=3",
                                  "Stra\xDF"
                                  "e=4",
                                  "\xFF"
                                  "X=5"});
    const struct {
        const char* name;
        const char* withFold;  // the key found, or null
        const char* asciiOnly; // the same without a fold
    } cases[] = {
        {"PhotoDesk", "PHOTODESK", "PHOTODESK"},
        {"photodesk", "PHOTODESK", "PHOTODESK"},
        {"CAF\xE9", "CAF\xE9", "CAF\xE9"}, // the name upper-cased is a key
        {"CAF\xC9", "CAF\xE9", nullptr},   // only folded
        {"caf\xE9 sizes", "CAF\xC9 SIZES", nullptr},
        {"STRASSE", nullptr, nullptr}, // ß is no SS
        {"\x9Fx", "\xFFX", nullptr},
        {"PHOTO", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [fold, expected] : {std::pair<CaseFold, const char*>{Fold1252, c.withFold},
                                             std::pair<CaseFold, const char*>{nullptr, c.asciiOnly}}) {
            const std::string* key = KeyNamed(store, "CUSTOM", c.name, fold);
            EXPECT_EQ(key ? *key : "(none)", expected ? expected : "(none)") << (fold ? "folded" : "ASCII");
            // A name and the key it finds are the same name.
            if (key)
                EXPECT_TRUE(SameName(c.name, *key, {}, fold));
        }
    }
    EXPECT_EQ(KeyNamed(store, "STANDARD", "PhotoDesk", Fold1252), nullptr);
}

TEST(NamedKeys, NamesAreTheSameInAnyCaseBeyondASCIIOnlyWithAFold) {
    EXPECT_TRUE(SameName("PhotoDesk", "PHOTOdesk", {}, nullptr));
    EXPECT_FALSE(SameName("caf\xE9", "CAF\xC9", {}, nullptr));
    EXPECT_TRUE(SameName("caf\xE9", "CAF\xC9", {}, Fold1252));
    EXPECT_FALSE(SameName("PhotoDesk", "PhotoDesk2", {}, Fold1252));
}

TEST(NamedKeys, TheKeyThatIsTheNameUpperCasedWinsOverOneThatOnlyFoldsAlike) {
    const IniStore store = Store({"CAF\xC9=capital", "caf\xE9=small"});
    EXPECT_EQ(*KeyNamed(store, "CUSTOM", "Caf\xE9", Fold1252), "CAF\xE9");
    EXPECT_EQ(*KeyNamed(store, "CUSTOM", "caf\xC9", Fold1252), "CAF\xC9");
}
