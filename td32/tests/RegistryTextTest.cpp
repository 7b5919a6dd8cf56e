#include "td32/registry/CommaList.h"
#include "td32/registry/RegistryReferenceText.h"
#include "td32/registry/StoredText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The tokens SplitCommaList left in the buffer.
std::vector<std::string> Tokens(char* buffer, int count) {
    std::vector<std::string> tokens;
    const char* token = buffer;
    for (int i = 0; i < count; ++i, token = NextCommaToken(token)) {
        tokens.emplace_back(token);
    }
    return tokens;
}

struct SplitCase {
    const char* text;
    std::vector<std::string> tokens;
};

TEST(SplitCommaList, SplitsDropsLeadingSpacesAndKeepsTheRest) {
    const SplitCase cases[] = {
        {" x , y,z", {"x ", "y", "z"}},
        {"single", {"single"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {"   ", {""}},
        {"  lead  trail  ,  b c ", {"lead  trail  ", "b c "}},
    };
    for (const SplitCase& c : cases) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s", c.text);
        int count = SplitCommaList(buffer);
        EXPECT_EQ(count, static_cast<int>(c.tokens.size())) << c.text;
        EXPECT_EQ(Tokens(buffer, count), c.tokens) << c.text;
    }
}

TEST(SplitCommaList, EmptyTextGivesNoTokenAndStaysUnchanged) {
    char buffer[4] = {'\0', 'q', 'q', '\0'};
    EXPECT_EQ(SplitCommaList(buffer), 0);
    EXPECT_EQ(buffer[1], 'q');
}

TEST(AcceptStoredText, SkipsLeadingSpacesAndEndsAtTheFirstZero) {
    char buffer[32] = "default";
    const char data[] = "   C:\\Tools\\x.exe\0junk";
    ASSERT_TRUE(AcceptStoredText(data, sizeof data, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "C:\\Tools\\x.exe");

    // Data without a terminator ends at its size.
    const char unterminated[] = {'a', 'b', 'c'};
    ASSERT_TRUE(AcceptStoredText(unterminated, sizeof unterminated, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abc");
}

TEST(AcceptStoredText, RejectsBlankAndOversizedDataWithoutTouchingTheBuffer) {
    struct Case {
        std::string data;
        size_t capacity;
        bool accepted;
    };
    const Case cases[] = {
        {std::string("   \0", 4), 32, false},
        {std::string("\0", 1), 32, false},
        {std::string(), 32, false},
        {std::string(259, 'a') + '\0', 260, false}, // 259 characters and terminator do not fit 260
        {std::string(258, 'a') + '\0', 260, true},
        {std::string(4, 'a'), 4, false}, // no room for the terminator
        {std::string(3, 'a'), 4, true},
    };
    for (const Case& c : cases) {
        std::vector<char> buffer(c.capacity, '#');
        bool accepted = AcceptStoredText(c.data.data(), c.data.size(), buffer.data(), buffer.size());
        EXPECT_EQ(accepted, c.accepted) << c.data.size() << " into " << c.capacity;
        if (!accepted) {
            EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(c.capacity, '#'));
        }
    }
}

TEST(CopyBoundedText, RejectsTextsThatDoNotFitWithTheirTerminator) {
    char buffer[4] = "old";
    EXPECT_FALSE(CopyBoundedText(buffer, sizeof buffer, "four"));
    EXPECT_STREQ(buffer, "old");
    EXPECT_TRUE(CopyBoundedText(buffer, sizeof buffer, "new"));
    EXPECT_STREQ(buffer, "new");
}

TEST(ParseRegistryReference, RecognisesDigitAndThreeTokens) {
    struct Case {
        const char* text;
        bool reference;
        int root;
        const char* subKey;
        const char* valueName;
    };
    const Case cases[] = {
        {"4,SOFTWARE\\X,Path", true, 4, "SOFTWARE\\X", "Path"},
        {"1,Key, Value Name", true, 1, "Key", "Value Name"},
        {"5,Key,", true, 5, "Key", ""},
        {"6,SOFTWARE\\X,Path", false, 0, nullptr, nullptr},
        {"0,SOFTWARE\\X,Path", false, 0, nullptr, nullptr},
        {"4,SOFTWARE\\X", false, 0, nullptr, nullptr},
        {"4,a,b,c", false, 0, nullptr, nullptr},
        {"C:\\Tools\\x.exe", false, 0, nullptr, nullptr},
        {" 4,a,b", false, 0, nullptr, nullptr},
        {"", false, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        RegistryReferenceParts parts;
        ASSERT_EQ(ParseRegistryReference(c.text, parts), c.reference) << c.text;
        if (c.reference) {
            EXPECT_EQ(parts.root, c.root);
            EXPECT_STREQ(parts.subKey, c.subKey);
            EXPECT_STREQ(parts.valueName, c.valueName);
        }
    }
}

TEST(ParseRegistryReference, ATextLongerThanTheWorkBufferIsNoReference) {
    std::string text = "4,SOFTWARE\\" + std::string(250, 'k') + ",Path";
    ASSERT_GE(text.size(), RegistryReferenceCapacity);
    RegistryReferenceParts parts;
    EXPECT_FALSE(ParseRegistryReference(text.c_str(), parts));
}

} // namespace
