#include "install/config/Languages.h"

#include "install/app/Globals.h"
#include "install/config/LanguageMenu.h"
#include "install/config/Stores.h"
#include "testsupport/TempFolder.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/WinApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using testsupport::TempFolder;

namespace {

std::string FileContent(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Beside the test program.
std::string BuiltFile(const char* name) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.rfind('\\') + 1) + name;
}

// A model folder with English (the default) and German, each with its library, and French with
// texts but no library.
class LanguageConfigurationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_disc.Write("AP.INI", "[LANGUAGE]\r\n"
                               "1033=English,1252\r\n"
                               "1031=German,1252\r\n"
                               "1036=French,1252\r\n"
                               "DEFAULT=1033\r\n");
        WriteLanguage("English", ENGLISH_LIBRARY);
        WriteLanguage("German", GERMAN_LIBRARY);
        m_disc.Write("French\\Language.ini", "[SYSTEM]\r\nTITLE=French texts\r\n");
        DataFolder = m_disc.Path();
        m_state.programResources = AfxGetResourceHandle();
    }
    void TearDown() override {
        ReleaseLanguageLibrary(m_state);
        ApStore.Clear();
        LanguageStore.Clear();
        LanguageCode.clear();
        DataFolder.clear();
        MenuResult = 0;
    }

    void WriteLanguage(const std::string& folder, const char* library) {
        m_disc.Write(folder + "\\Language.ini", "[SYSTEM]\r\nTITLE=" + folder +
                                                    " texts\r\n[LANGUAGE]\r\n"
                                                    "1033=English in " +
                                                    folder +
                                                    "\r\n"
                                                    "1031=German in " +
                                                    folder +
                                                    "\r\n"
                                                    "1036=French in " +
                                                    folder + "\r\n");
        m_disc.Write(folder + "\\Language.Dll", FileContent(BuiltFile(library)));
    }

    // The label of dialog 102 as a dialog created now gets it.
    static std::string DialogLabel() {
        CDialog dialog;
        if (!dialog.Create(102))
            return "(no dialog)";
        char label[64] = "";
        GetDlgItemTextA(dialog.m_hWnd, 1000, label, sizeof label);
        dialog.DestroyWindow();
        return label;
    }

    TempFolder m_disc;
    LanguageLibraryState m_state;
};

} // namespace

TEST_F(LanguageConfigurationTest, TheLanguagesOwnLibraryAndTexts) {
    LanguageCode = "1031";
    ASSERT_TRUE(LoadConfiguration(true, m_state));
    EXPECT_EQ("1031", LanguageCode);
    EXPECT_EQ("German library", DialogLabel());
    EXPECT_EQ(m_state.library, AfxGetResourceHandle());
    EXPECT_EQ("German texts", LanguageStore.Value("SYSTEM", "TITLE"));
    EXPECT_EQ(m_disc.Path() + "German\\", LanguageFolder());
    EXPECT_EQ(m_disc.Path() + "English\\", DefaultLanguageFolder());

    // Loading again frees the library first: one library at a time.
    LanguageCode = "1033";
    ASSERT_TRUE(LoadConfiguration(true, m_state));
    EXPECT_EQ(nullptr, GetModuleHandleA((m_disc.Path() + "German\\Language.Dll").c_str()));
    EXPECT_EQ("English library", DialogLabel());
    EXPECT_EQ("English texts", LanguageStore.Value("SYSTEM", "TITLE"));
}

TEST_F(LanguageConfigurationTest, FallsBackToTheDefaultLanguage) {
    struct Case {
        const char* code;
    } cases[] = {{"1036"}, {"2057"}, {""}}; // no library; not listed; not a number
    for (const Case& c : cases) {
        LanguageCode = c.code;
        ASSERT_TRUE(LoadConfiguration(true, m_state)) << c.code;
        EXPECT_EQ("1033", LanguageCode) << c.code; // the texts follow the library
        EXPECT_EQ("English library", DialogLabel()) << c.code;
        EXPECT_EQ("English texts", LanguageStore.Value("SYSTEM", "TITLE")) << c.code;
    }
}

TEST_F(LanguageConfigurationTest, FallsBackToTheProgramsOwnResources) {
    DeleteFileA((m_disc.Path() + "English\\Language.Dll").c_str());
    LanguageCode = "1036";
    ASSERT_TRUE(LoadConfiguration(true, m_state));
    EXPECT_EQ("1033", LanguageCode);
    EXPECT_EQ(nullptr, m_state.library);
    EXPECT_EQ(m_state.programResources, AfxGetResourceHandle());
    EXPECT_EQ("Program's own", DialogLabel());
}

TEST_F(LanguageConfigurationTest, ALibraryWithoutTheTemplatesIsPassedOverLikeAMissingOne) {
    m_disc.Write("German\\Language.Dll", FileContent(BuiltFile(FOREIGN_LIBRARY)));
    LanguageCode = "1031";
    ASSERT_TRUE(LoadConfiguration(true, m_state));
    EXPECT_EQ("1033", LanguageCode);
    EXPECT_EQ("English library", DialogLabel());
    EXPECT_EQ(nullptr, GetModuleHandleA((m_disc.Path() + "German\\Language.Dll").c_str()));

    // The default language's library is no better: the program's own templates serve.
    ReleaseLanguageLibrary(m_state);
    m_disc.Write("English\\Language.Dll", FileContent(BuiltFile(FOREIGN_LIBRARY)));
    LanguageCode = "1031";
    ASSERT_TRUE(LoadConfiguration(true, m_state));
    EXPECT_EQ(nullptr, m_state.library);
    EXPECT_EQ(m_state.programResources, AfxGetResourceHandle());
    EXPECT_EQ("Program's own", DialogLabel());
}

TEST_F(LanguageConfigurationTest, WithoutTheLibrary) {
    LanguageCode = "1031";
    ASSERT_TRUE(LoadConfiguration(true, m_state));
    LanguageCode = "1036";
    ASSERT_TRUE(LoadConfiguration(false, m_state));
    EXPECT_EQ(nullptr, m_state.library);
    EXPECT_EQ("Program's own", DialogLabel());
    EXPECT_EQ("1036", LanguageCode); // listed, so it stays although it has no library
    EXPECT_EQ("French texts", LanguageStore.Value("SYSTEM", "TITLE"));
}

TEST_F(LanguageConfigurationTest, MissingFiles) {
    LanguageCode = "1031";
    ASSERT_TRUE(LoadConfiguration(true, m_state));

    // No AP.INI: the language and the texts stay; the library is released all the same.
    TempFolder empty;
    DataFolder = empty.Path();
    LanguageCode = "2057";
    EXPECT_FALSE(LoadConfiguration(true, m_state));
    EXPECT_EQ("2057", LanguageCode);
    EXPECT_EQ("German texts", LanguageStore.Value("SYSTEM", "TITLE"));
    EXPECT_EQ("Program's own", DialogLabel());

    // No Language.ini: every text is empty.
    DataFolder = m_disc.Path();
    DeleteFileA((m_disc.Path() + "German\\Language.ini").c_str());
    LanguageCode = "1031";
    ASSERT_TRUE(LoadConfiguration(true, m_state));
    EXPECT_EQ("German library", DialogLabel());
    EXPECT_TRUE(LanguageStore.IsEmpty());
}

TEST_F(LanguageConfigurationTest, LanguageListAndSwitch) {
    LanguageCode = "1033";
    ASSERT_TRUE(LoadConfiguration(true, m_state));
    EXPECT_TRUE(LanguageListShown());

    CDialog dialog;
    ASSERT_TRUE(dialog.Create(102));
    CComboBox list;
    ASSERT_TRUE(list.SubclassWindow(dialog.GetDlgItem(1008)));
    FillLanguageList(list);
    ASSERT_EQ(3, list.GetCount());
    EXPECT_EQ("German in English", list.GetLBText(0)); // key order: 1031, 1033, 1036
    EXPECT_EQ("English in English", list.GetLBText(1));
    EXPECT_EQ(1036u, list.GetItemData(2));
    EXPECT_EQ(1, list.GetCurSel());

    EXPECT_EQ("", SelectedLanguageSwitch(list)); // the current language: nothing to do
    list.SetCurSel(0);
    EXPECT_EQ("1031", SelectedLanguageSwitch(list));
    SwitchLanguage(SelectedLanguageSwitch(list));
    EXPECT_EQ("1031", LanguageCode);
    EXPECT_EQ(240, MenuResult);

    list.UnsubclassWindow();
    dialog.DestroyWindow();

    // A model with one language besides DEFAULT shows no list.
    m_disc.Write("AP.INI", "[LANGUAGE]\r\n1033=English,1252\r\nDEFAULT=1033\r\n");
    ASSERT_TRUE(LoadConfiguration(true, m_state));
    EXPECT_FALSE(LanguageListShown());
}
