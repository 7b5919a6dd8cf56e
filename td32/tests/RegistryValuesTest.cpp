#include "td32/registry/RegistryValues.h"
#include "td32/tests/ScratchKey.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class RegistryValuesTest : public ::testing::Test {
  protected:
    ScratchKey scratch{HKEY_CURRENT_USER, "values"};
};

TEST_F(RegistryValuesTest, ReadStringDropsLeadingSpacesAndRejectsWhatDoesNotFit) {
    struct Case {
        std::string stored;
        size_t capacity;
        bool accepted;
        std::string expected;
    };
    const Case cases[] = {
        {"   C:\\Tools\\x.exe", 260, true, "C:\\Tools\\x.exe"},
        {"   ", 260, false, ""},
        {"", 260, false, ""},
        {std::string(259, 'p'), 260, false, ""},
        {std::string(258, 'p'), 260, true, std::string(258, 'p')},
        {std::string(79, 'n'), 80, false, ""},
        {std::string(78, 'n'), 80, true, std::string(78, 'n')},
    };
    for (const Case& c : cases) {
        scratch.SetText("Text", c.stored);
        char buffer[260];
        std::strcpy(buffer, "default");
        bool accepted = ReadString(scratch.key(), "Text", buffer, c.capacity);
        EXPECT_EQ(accepted, c.accepted) << c.stored.size() << " characters into " << c.capacity;
        EXPECT_EQ(std::string(buffer), c.accepted ? c.expected : "default");
    }
    char buffer[16] = "default";
    EXPECT_FALSE(ReadString(scratch.key(), "Missing", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "default");
}

TEST_F(RegistryValuesTest, ReadStringReadsTheDefaultValueForAnEmptyName) {
    scratch.SetText("", "C:\\App\\app.exe");
    char buffer[260] = "";
    ASSERT_TRUE(ReadString(scratch.key(), "", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "C:\\App\\app.exe");
}

TEST_F(RegistryValuesTest, ReadDwordTakesExactlyFourBytesOfAnyType) {
    const DWORD dword = 0x11223344;
    const unsigned char eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const unsigned char two[2] = {9, 9};
    const unsigned char four[4] = {0x78, 0x56, 0x34, 0x12};
    scratch.Set("Dword", REG_DWORD, &dword, sizeof dword);
    scratch.Set("Eight", REG_BINARY, eight, sizeof eight);
    scratch.Set("Two", REG_BINARY, two, sizeof two);
    scratch.Set("FourBinary", REG_BINARY, four, sizeof four);

    struct Case {
        const char* name;
        bool accepted;
        DWORD expected;
    };
    const Case cases[] = {
        {"Dword", true, 0x11223344}, {"FourBinary", true, 0x12345678}, {"Eight", false, 77},
        {"Two", false, 77},          {"Missing", false, 77},
    };
    for (const Case& c : cases) {
        DWORD value = 77;
        EXPECT_EQ(ReadDword(scratch.key(), c.name, value), c.accepted) << c.name;
        EXPECT_EQ(value, c.expected) << c.name;
    }
}

TEST_F(RegistryValuesTest, ReadBinaryReturnsExactlyTheStoredBytes) {
    const unsigned char data[220] = {1, 2, 3};
    scratch.Set("Default DevMode", REG_BINARY, data, sizeof data);
    DWORD size = 0;
    std::unique_ptr<unsigned char[]> read = ReadBinary(scratch.key(), "Default DevMode", size);
    ASSERT_TRUE(read);
    ASSERT_EQ(size, sizeof data);
    EXPECT_EQ(std::memcmp(read.get(), data, sizeof data), 0);

    EXPECT_FALSE(ReadBinary(scratch.key(), "Missing", size));
}

TEST_F(RegistryValuesTest, WritesStoreTheirTypesAndData) {
    const unsigned char bytes[3] = {0xFF, 0x00, 0x7F};
    ASSERT_TRUE(WriteDword(scratch.key(), "Dword", 0xFFFFFFF6));
    ASSERT_TRUE(WriteString(scratch.key(), "Text", "100,200"));
    ASSERT_TRUE(WriteBinary(scratch.key(), "Binary", bytes, sizeof bytes));

    struct Case {
        const char* name;
        DWORD type;
        std::string data;
    };
    const Case cases[] = {
        {"Dword", REG_DWORD, std::string("\xF6\xFF\xFF\xFF", 4)},
        {"Text", REG_SZ, std::string("100,200\0", 8)},
        {"Binary", REG_BINARY, std::string("\xFF\x00\x7F", 3)},
    };
    for (const Case& c : cases) {
        DWORD type = 0;
        char data[32];
        DWORD size = sizeof data;
        ASSERT_EQ(
            RegQueryValueExA(scratch.key(), c.name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
            ERROR_SUCCESS);
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(std::string(data, size), c.data) << c.name;
    }
}

} // namespace
