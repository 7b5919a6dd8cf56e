#include "td32/registry/RegistryReference.h"
#include "td32/tests/ScratchKey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class RegistryReferenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        machine.SetText("Path", "   C:\\Tools\\x.exe");
        machine.SetText("", "C:\\Default\\app.exe");
        machine.SetText("Blank", "   ");
        user.SetText("Path", "C:\\User\\tool.exe");
    }

    // The text after resolution, in the 260-byte buffer the callers use.
    static std::string Resolved(const std::string& text) {
        char buffer[260];
        std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
        ResolveRegistryReference(buffer);
        return buffer;
    }

    ScratchKey machine{HKEY_LOCAL_MACHINE, "reference"};
    ScratchKey user{HKEY_CURRENT_USER, "reference-user"};
};

TEST_F(RegistryReferenceTest, ReplacesAReferenceByTheValueItNames) {
    const std::string key = machine.path();
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"4," + key + ",Path", "C:\\Tools\\x.exe"},
        {"4," + key + ",", "C:\\Default\\app.exe"},
        {"4, " + key + ", Path", "C:\\Tools\\x.exe"},
        {"3," + user.path() + ",Path", "C:\\User\\tool.exe"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resolved(c.text), c.expected) << c.text;
    }
}

TEST_F(RegistryReferenceTest, LeavesTheTextWhenItIsNoReferenceOrCannotBeRead) {
    const std::string key = machine.path();
    const std::string texts[] = {
        "4," + key + ",Missing",
        "4," + key + "\\Missing,Path",
        "4," + key + ",Blank",
        "6," + key + ",Path",
        "4," + key,
        "4," + key + ",Path,extra",
        "3," + key + ",Path", // the machine key is not under the current user
        "C:\\Tools\\x.exe",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(Resolved(text), text);
    }
}

TEST_F(RegistryReferenceTest, ProgramExistsResolvesInPlaceThenSearchesTheFile) {
    char self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, self, sizeof self), 0u);
    machine.SetText("Self", self);

    char path[260];
    std::snprintf(path, sizeof path, "4,%s,Self", machine.path().c_str());
    EXPECT_TRUE(ProgramExists(path));
    EXPECT_STREQ(path, self);

    std::snprintf(path, sizeof path, "4,%s,Path", machine.path().c_str());
    EXPECT_FALSE(ProgramExists(path));
    EXPECT_STREQ(path, "C:\\Tools\\x.exe");

    std::snprintf(path, sizeof path, "%s.missing", self);
    EXPECT_FALSE(ProgramExists(path));
}

} // namespace
