#include "install/config/IniStore.h"
#include "install/config/IniText.h"
#include "install/config/tests/StoreDump.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using testsupport::TempFolder;

TEST(IniStoreLoad, ReadsEverySectionThroughTheProfileCalls) {
    TempFolder folder;
    const std::string path = folder.Write("AP.INI", "[system]\r\n"
                                                    "Title = Setup\r\n"
                                                    "Sound=a\\nb\r\n"
                                                    "[Language]\r\n"
                                                    "DEFAULT=1033\r\n"
                                                    "2052=chs,936\r\n"
                                                    "1033=eng,1252\r\n"
                                                    "1028=cht,950\r\n"
                                                    "1033=second,0\r\n"
                                                    "[EMPTY]\r\n"
                                                    "[Formula]\r\n"
                                                    "A=B=C\r\n");
    IniStore store;
    ASSERT_TRUE(store.Load(path));
    std::vector<std::string> sections;
    for (const auto& section : store.Sections())
        sections.push_back(section.first);
    EXPECT_EQ((std::vector<std::string>{"FORMULA", "LANGUAGE", "SYSTEM"}), sections);

    // Wine's section call trims the blanks around "=", so the store sees Title=Setup.
    EXPECT_EQ("Setup", store.Value("SYSTEM", "TITLE"));
    EXPECT_EQ("a\nb", store.Value("SYSTEM", "SOUND"));
    EXPECT_EQ("B=C", store.Value("FORMULA", "A"));
    EXPECT_EQ("eng,1252", store.Value("LANGUAGE", "1033")); // the first of a repeated key
    std::vector<std::string> keys;
    for (const auto& entry : store.Section("LANGUAGE"))
        keys.push_back(entry.first);
    EXPECT_EQ((std::vector<std::string>{"1028", "1033", "2052", "DEFAULT"}), keys);
}

TEST(IniStoreLoad, MissingOrEmptyFileLeavesTheStoreAlone) {
    TempFolder folder;
    IniStore store;
    EXPECT_FALSE(store.Load(folder.Path() + "nosuch.ini"));
    EXPECT_FALSE(store.Load(folder.Write("empty.ini", "")));
    EXPECT_FALSE(store.Load(folder.Path() + "nosuchfolder\\x.ini"));
    CreateDirectoryA((folder.Path() + "folder.ini").c_str(), nullptr);
    EXPECT_FALSE(store.Load(folder.Path() + "folder.ini"));
    EXPECT_TRUE(store.IsEmpty());
}

TEST(IniStoreLoad, BinaryGarbageLoadsWithoutHarm) {
    TempFolder folder;
    std::string garbage;
    unsigned state = 12345;
    for (int i = 0; i < 70000; ++i) {
        state = state * 1103515245u + 12345u;
        garbage += static_cast<char>(state >> 16);
    }
    garbage += "\r\n[Real]\r\nKey=Value\r\n";
    IniStore store;
    EXPECT_TRUE(store.Load(folder.Write("garbage.ini", garbage)));
    EXPECT_EQ("Value", store.Value("REAL", "KEY"));
}

TEST(IniStoreLoad, ASectionLargerThanTheBufferIsCutAtTheBuffer) {
    TempFolder folder;
    std::string content = "[Big]\r\n";
    const int lineCount = 2000; // 2000 lines of 24 bytes: about 48000 bytes, more than 32767
    for (int i = 0; i < lineCount; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "K%04d=%016d\r\n", i, i);
        content += line;
    }
    content += "[After]\r\nKey=Value\r\n";
    IniStore store;
    ASSERT_TRUE(store.Load(folder.Write("big.ini", content)));

    const IniSection& big = store.Section("BIG");
    EXPECT_GT(big.size(), 1000u);
    EXPECT_LT(big.size(), static_cast<size_t>(lineCount));
    // What is stored is the start of the section, each complete line unchanged; only the last line
    // may be cut short.
    size_t index = 0;
    for (const auto& entry : big) {
        char key[16], value[32];
        std::snprintf(key, sizeof key, "K%04d", static_cast<int>(index));
        std::snprintf(value, sizeof value, "%016d", static_cast<int>(index));
        EXPECT_EQ(key, entry.first);
        if (++index < big.size())
            EXPECT_EQ(value, entry.second);
        else
            EXPECT_EQ(0u, std::string(value).find(entry.second));
    }
    EXPECT_EQ("Value", store.Value("AFTER", "KEY"));
}

// The text reader stands in for the profile calls where they do not exist: on every oddity of
// layout it must fill the store exactly as Load does.
// Sections of lines "K00000=" and a value, of the given total length each, and a last section.
std::string LongSections(int sections, int linesEach, size_t lineLength) {
    std::string text;
    for (int s = 0; s < sections; ++s) {
        text += "[Section" + std::to_string(s) + "]\r\n";
        for (int i = 0; i < linesEach; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "K%05d=", i);
            text += key + std::string(lineLength - 7, 'v') + "\r\n";
        }
    }
    return text + "[After]\r\nKey=Value\r\n";
}

TEST(IniStoreLoad, TheTextReaderFillsTheStoreAsTheProfileCallsDo) {
    const std::string files[] = {
        "; comment before any section\r\nLoose=before\r\n[System]\r\n  Title = Setup  \r\n"
        "; comment=inside\r\n;\r\nTitle=second\r\n\r\nNoEquals\r\n=only value\r\nEmpty=\r\n"
        "\tTabbed\t=\tvalue\t\r\n",
        "[One]\nA=1\n[one]\nA=2\nB=2\n[Two] trailing text\nC=3\n[Three\nD=4\n[]\nE=5\n[ Padded ]\nF=6\n",
        "[Mac]\rA=1\rB=2\r",
        "[Escapes]\r\nLine=a\\nb\\\\nc\r\nQuoted=\"x\" \r\nEnd=\x1a",
        "[Last]\r\nNoLineEnd=yes",
        // A NUL byte ends the line's text (a long file: a short one the platform may take for UTF-16).
        std::string(200, ';') + "\r\n[Nul]\r\nCut=ab" + std::string(1, '\0') + "cd\r\nNext=1\r\n",
        // 32767-byte buffers: lines of 11 bytes with their zero fill 32758 bytes, the next one is
        // cut after seven bytes (mid-value) or, with lines of 8 bytes, ends exactly at the cut.
        LongSections(1, 4000, 10),
        LongSections(1, 4000, 7),
        LongSections(1, 2978, 10) + "[Tail]\r\nK=12345678\r\n",
        // Section names: the list of names is cut the same way.
        LongSections(2800, 1, 8),
    };
    TempFolder folder;
    int index = 0;
    for (const std::string& text : files) {
        SCOPED_TRACE(text.substr(0, 60));
        IniStore loaded, read;
        ASSERT_TRUE(loaded.Load(folder.Write("f" + std::to_string(index++) + ".ini", text)));
        ASSERT_TRUE(LoadIniText(read, text));
        EXPECT_EQ(StoreDump(loaded), StoreDump(read));
    }
}

// A reader that needs a few sections gets them exactly as the whole load has them: names in any
// case, a repeated section, a section cut at the buffer, an empty and a missing one.
TEST(IniStoreLoad, LoadingSomeSectionsGivesThemAsTheWholeLoadDoes) {
    std::string big = "[Device]\r\n";
    for (int i = 0; i < 2000; ++i)
        big += "K" + std::to_string(i) + "=" + std::string(16, 'v') + "\r\n";
    const std::string files[] = {
        "[Language]\r\n1033 = "
        "eng\r\n[device]\r\nINSTALL=a\r\n[DEVICE]\r\nINSTALL=b\r\nX=1\r\n[Other]\r\nK=v\r\n",
        "; comment\r\n[LANGUAGE]\r\n;inside\r\nDEFAULT=1033\r\n[DEVICE]\r\n[Other]\r\nINSTALL=elsewhere\r\n",
        big + "[Language]\r\nDEFAULT=1031\r\n",
        "[Other]\r\nK=v\r\n",
    };
    const std::vector<std::string> wanted = {"LANGUAGE", "DEVICE", "NOSUCH"};
    TempFolder folder;
    int index = 0;
    for (const std::string& text : files) {
        SCOPED_TRACE(text.substr(0, 60));
        const std::string path = folder.Write("s" + std::to_string(index++) + ".ini", text);
        IniStore whole, some;
        ASSERT_TRUE(whole.Load(path));
        ASSERT_TRUE(some.LoadSections(path, wanted));
        IniStore expected;
        for (const auto& [name, keys] : whole.Sections())
            if (std::find(wanted.begin(), wanted.end(), name) != wanted.end())
                for (const auto& [key, value] : keys)
                    expected.AddSectionLine(name, key + "=" + value);
        EXPECT_EQ(StoreDump(expected), StoreDump(some));
    }
    IniStore store;
    EXPECT_FALSE(store.LoadSections(folder.Write("empty.ini", ""), wanted));
    EXPECT_FALSE(store.LoadSections(folder.Path() + "nosuch.ini", wanted));
    EXPECT_TRUE(store.IsEmpty());
}
