#include "testsupport/Registry.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {
const char testKey[] = "Software\\TestsupportRegistryTest";
}

TEST(Registry, RoundTripAndRecursiveDelete) {
    ASSERT_TRUE(deleteRegistryTree(HKEY_CURRENT_USER, testKey));
    const std::string deep = std::string(testKey) + "\\Sub\\Deeper";
    ASSERT_TRUE(writeRegistryString(HKEY_CURRENT_USER, testKey, "Name", "value with spaces"));
    ASSERT_TRUE(writeRegistryDword(HKEY_CURRENT_USER, deep, "Count", 0xDEADBEEF));
    ASSERT_TRUE(writeRegistryString(HKEY_CURRENT_USER, deep, "", "default"));

    EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, testKey, "Name"), "value with spaces");
    EXPECT_EQ(readRegistryDword(HKEY_CURRENT_USER, deep, "Count"), 0xDEADBEEFu);
    EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, deep, ""), "default");
    // Missing values and values of the other type read as nothing.
    EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, testKey, "Missing"), std::nullopt);
    EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, deep, "Count"), std::nullopt);
    EXPECT_EQ(readRegistryDword(HKEY_CURRENT_USER, testKey, "Name"), std::nullopt);

    EXPECT_TRUE(deleteRegistryTree(HKEY_CURRENT_USER, testKey));
    EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, testKey));
    EXPECT_EQ(readRegistryDword(HKEY_CURRENT_USER, deep, "Count"), std::nullopt);
    EXPECT_TRUE(deleteRegistryTree(HKEY_CURRENT_USER, testKey)) << "deleting a missing key is no failure";
    EXPECT_FALSE(deleteRegistryTree(HKEY_CURRENT_USER, "")) << "never the whole root";
}

TEST(Registry, ReadsStringsStoredWithoutTerminator) {
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, testKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    const char raw[] = {'a', 'b', 'c'};
    RegSetValueExA(key, "Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(raw), sizeof raw);
    RegCloseKey(key);
    EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, testKey, "Bare"), "abc");
    EXPECT_TRUE(deleteRegistryTree(HKEY_CURRENT_USER, testKey));
}
