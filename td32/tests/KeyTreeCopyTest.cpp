#include "td32/registry/KeyTreeCopy.h"
#include "td32/tests/ScratchKey.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

// Every value below `key`, by its path relative to the key: type and data.
using TreeDump = std::map<std::string, std::pair<DWORD, std::string>>;

void DumpTree(HKEY key, const std::string& prefix, TreeDump& dump) {
    char name[16384];
    BYTE data[4096];
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = sizeof name;
        DWORD size = sizeof data;
        DWORD type = 0;
        if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) {
            break;
        }
        dump[prefix + name] = {type, std::string(reinterpret_cast<char*>(data), size)};
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        HKEY child = nullptr;
        ASSERT_EQ(RegOpenKeyExA(key, name, 0, KEY_READ, &child), ERROR_SUCCESS);
        dump[prefix + name + "\\"] = {REG_NONE, ""}; // keys without values count too
        DumpTree(child, prefix + name + "\\", dump);
        RegCloseKey(child);
    }
}

TreeDump Dump(HKEY root, const std::string& path) {
    TreeDump dump;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        DumpTree(key, "", dump);
        RegCloseKey(key);
    }
    return dump;
}

HKEY CreateKey(HKEY parent, const std::string& path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
}

void SetValue(HKEY key, const std::string& name, DWORD type, const std::string& data) {
    ASSERT_EQ(RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
}

class KeyTreeCopyTest : public ::testing::Test {
  protected:
    ScratchKey machine{HKEY_LOCAL_MACHINE, "copy-source"};
    ScratchKey user{HKEY_CURRENT_USER, "copy-destination"};
    std::string destination = user.path() + "\\Scanner";
};

TEST_F(KeyTreeCopyTest, CopiesAThreeLevelTreeWithEveryTypeUnchanged) {
    HKEY top = machine.key();
    SetValue(top, "", REG_SZ, std::string("default\0", 8));
    SetValue(top, "Product Name", REG_SZ, std::string("Scanner 3000\0", 13));
    SetValue(top, "Upgrade Info", REG_DWORD, std::string("\xFF\xFF\xFF\xFF", 4));
    HKEY middle = CreateKey(top, "Trigdesk");
    SetValue(middle, "Window Position", REG_SZ, std::string("100,20\0", 7));
    SetValue(middle, "Path", REG_EXPAND_SZ, std::string("%ProgramFiles%\\Scan\0", 20));
    SetValue(middle, "Empty", REG_BINARY, std::string());
    HKEY bottom = CreateKey(middle, "Application Definition\\Copy");
    SetValue(bottom, "DevMode", REG_BINARY, std::string("\x00\x01\xFE\xFF\x00", 5));
    SetValue(bottom, "Programs", REG_MULTI_SZ, std::string("a.exe\0b.exe\0\0", 13));
    SetValue(bottom, "Unterminated", REG_SZ, std::string("abc", 3));
    HKEY leaf = CreateKey(bottom, "Empty Leaf");
    for (HKEY key : {middle, bottom, leaf}) {
        RegCloseKey(key);
    }

    ASSERT_TRUE(
        CopyKeyTree(HKEY_LOCAL_MACHINE, machine.path().c_str(), HKEY_CURRENT_USER, destination.c_str()));

    TreeDump source = Dump(HKEY_LOCAL_MACHINE, machine.path());
    EXPECT_EQ(source.size(), 13u);
    EXPECT_EQ(Dump(HKEY_CURRENT_USER, destination), source);
}

TEST_F(KeyTreeCopyTest, NamesLongerThanThreeHundredCharactersDoNotEndTheCopy) {
    // Registry value names may be far longer than key names; such a value sits between others.
    const std::string longName(400, 'v');
    SetValue(machine.key(), "Before", REG_DWORD, std::string("\x01\x00\x00\x00", 4));
    SetValue(machine.key(), longName, REG_SZ, std::string("long\0", 5));
    SetValue(machine.key(), "After", REG_DWORD, std::string("\x02\x00\x00\x00", 4));
    const std::string longKey(255, 'k'); // the longest key name the registry takes
    HKEY child = CreateKey(machine.key(), longKey);
    SetValue(child, longName, REG_BINARY, std::string("\x05\x06", 2));
    RegCloseKey(child);
    RegCloseKey(CreateKey(machine.key(), "Zeta"));

    ASSERT_TRUE(
        CopyKeyTree(HKEY_LOCAL_MACHINE, machine.path().c_str(), HKEY_CURRENT_USER, destination.c_str()));

    TreeDump copied = Dump(HKEY_CURRENT_USER, destination);
    EXPECT_EQ(copied, Dump(HKEY_LOCAL_MACHINE, machine.path()));
    EXPECT_EQ(copied.count(longName), 1u);
    EXPECT_EQ(copied.count("After"), 1u);
    EXPECT_EQ(copied.count(longKey + "\\" + longName), 1u);
    EXPECT_EQ(copied.count("Zeta\\"), 1u);
}

TEST_F(KeyTreeCopyTest, MergesIntoAnExistingDestinationAndKeepsItsOtherValues) {
    SetValue(machine.key(), "Shared", REG_SZ, std::string("machine\0", 8));
    HKEY existing = CreateKey(HKEY_CURRENT_USER, destination);
    SetValue(existing, "Shared", REG_SZ, std::string("user\0", 5));
    SetValue(existing, "Own", REG_DWORD, std::string("\x07\x00\x00\x00", 4));
    RegCloseKey(existing);

    ASSERT_TRUE(
        CopyKeyTree(HKEY_LOCAL_MACHINE, machine.path().c_str(), HKEY_CURRENT_USER, destination.c_str()));

    TreeDump copied = Dump(HKEY_CURRENT_USER, destination);
    EXPECT_EQ(copied["Shared"].second, std::string("machine\0", 8));
    EXPECT_EQ(copied.count("Own"), 1u);
}

TEST_F(KeyTreeCopyTest, ASubKeyThatCannotBeReadIsSkippedAloneAndReported) {
    for (const char* name : {"A", "B", "C"}) {
        HKEY child = CreateKey(machine.key(), name);
        SetValue(child, "Value", REG_SZ, std::string(name) + '\0');
        RegCloseKey(child);
    }
    // An empty access list: nobody may read B until its list is taken away again.
    HKEY locked = nullptr;
    ASSERT_EQ(RegOpenKeyExA(machine.key(), "B", 0, WRITE_DAC, &locked), ERROR_SUCCESS);
    ACL emptyList;
    InitializeAcl(&emptyList, sizeof emptyList, ACL_REVISION);
    SECURITY_DESCRIPTOR security;
    InitializeSecurityDescriptor(&security, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&security, TRUE, &emptyList, FALSE);
    ASSERT_EQ(RegSetKeySecurity(locked, DACL_SECURITY_INFORMATION, &security), ERROR_SUCCESS);
    HKEY probe = nullptr;
    bool enforced = RegOpenKeyExA(machine.key(), "B", 0, KEY_READ, &probe) != ERROR_SUCCESS;
    if (!enforced) {
        RegCloseKey(probe);
    }

    bool copied =
        CopyKeyTree(HKEY_LOCAL_MACHINE, machine.path().c_str(), HKEY_CURRENT_USER, destination.c_str());

    SECURITY_DESCRIPTOR open;
    InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE); // no list: everybody, so the key can go
    RegSetKeySecurity(locked, DACL_SECURITY_INFORMATION, &open);
    RegCloseKey(locked);
    if (!enforced) {
        GTEST_SKIP() << "this registry does not enforce key access lists";
    }

    EXPECT_FALSE(copied);
    TreeDump dump = Dump(HKEY_CURRENT_USER, destination);

    EXPECT_EQ(dump.count("A\\Value"), 1u);
    EXPECT_EQ(dump.count("C\\Value"), 1u) << "the copy goes on after the key it could not read";
    EXPECT_EQ(dump.count("B\\Value"), 0u);
}

// A value the ANSI calls cannot name (its name has a character outside the code page) cannot be
// copied; the copy of the tree still succeeds, so the user gets a copy to work on.
TEST_F(KeyTreeCopyTest, AValueThatCannotBeCopiedDoesNotFailTheCopy) {
    const wchar_t unnamable[] = L"Grade \x4E2D\x6587";
    ASSERT_EQ(
        RegSetValueExW(machine.key(), unnamable, 0, REG_DWORD, reinterpret_cast<const BYTE*>("\1\0\0\0"), 4),
        ERROR_SUCCESS);
    SetValue(machine.key(), "Product Name", REG_SZ, std::string("Scanner\0", 8));

    EXPECT_TRUE(
        CopyKeyTree(HKEY_LOCAL_MACHINE, machine.path().c_str(), HKEY_CURRENT_USER, destination.c_str()));
    TreeDump dump = Dump(HKEY_CURRENT_USER, destination);
    EXPECT_EQ(dump.count("Product Name"), 1u);
}

TEST_F(KeyTreeCopyTest, AMissingSourceFailsAndCreatesNothing) {
    std::string missing = machine.path() + "\\Missing";
    EXPECT_FALSE(CopyKeyTree(HKEY_LOCAL_MACHINE, missing.c_str(), HKEY_CURRENT_USER, destination.c_str()));
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, destination.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
}

} // namespace
