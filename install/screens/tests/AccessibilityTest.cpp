// What assistive software reads of every control of the main menu, the install-type and the
// documents screens, asked for as a screen reader asks (AccessibleObjectFromWindow): the drawn text
// without its style prefix, or the tooltip of a picture, the role, and the states.
#include "install/screens/tests/ScreensFixture.h"

namespace {

using namespace screens_test;

constexpr long kButton = ROLE_SYSTEM_PUSHBUTTON, kLabel = ROLE_SYSTEM_STATICTEXT;
constexpr long kFocusable = STATE_SYSTEM_FOCUSABLE, kFocused = STATE_SYSTEM_FOCUSED;

TEST_F(Screens, EveryControlOfTheMenuInstallTypeAndDocumentsScreensIsNamed) {
    Open();
    ExpectAccessible(
        m_menu,
        {
            {IDC_MAIN_INSTALL_SOFTWARE, "Install Software", kButton, kFocusable | kFocused},
            {IDC_MAIN_ACROBAT, "Acrobat Reader", kButton, kFocusable, kFocused},
            {IDC_MAIN_BROWSE, "Browse Disc", kButton, kFocusable},
            {IDC_MAIN_DOCUMENTS, "Documentation", kButton, kFocusable},
            {IDC_MAIN_EXIT, "Exit", kButton, kFocusable}, // its tooltip
            {IDC_MAIN_LANGUAGE_LIST, kSystemObject, 0, kFocusable},
            {IDC_MAIN_DESCRIPTION, "", kLabel, STATE_SYSTEM_READONLY, kFocusable},
            {IDC_MAIN_WEB_LINK, "http://veltra.example/", ROLE_SYSTEM_LINK, STATE_SYSTEM_LINKED | kFocusable},
            {IDC_MAIN_LANGUAGE_CAPTION, "Setup language:", kLabel, 0, kFocusable},
            {IDC_MAIN_TEXT,
             "Welcome to the setup of your Veltra ScanDesk 3200 Scanner.\nChoose an item on "
             "the right to begin.",
             kLabel, 0, kFocusable},
            {IDC_MAIN_LANGUAGE_PICTURE, "Choose another language for the setup", ROLE_SYSTEM_GRAPHIC, 0,
             kFocusable},
        });
    // The description follows the keyboard's focus, and is read with it.
    ExpectFocusPath(m_menu, {{"Down", IDC_MAIN_ACROBAT}});
    ExpectAccessible(
        m_menu, {
                    {IDC_MAIN_INSTALL_SOFTWARE, "Install Software", kButton, kFocusable, kFocused},
                    {IDC_MAIN_ACROBAT, "Acrobat Reader", kButton, kFocusable | kFocused},
                    {IDC_MAIN_BROWSE, "Browse Disc", kButton, kFocusable},
                    {IDC_MAIN_DOCUMENTS, "Documentation", kButton, kFocusable},
                    {IDC_MAIN_EXIT, "Exit", kButton, kFocusable},
                    {IDC_MAIN_LANGUAGE_LIST, kSystemObject, 0, kFocusable},
                    {IDC_MAIN_DESCRIPTION,
                     "Installs Acrobat Reader, which you need to read the manuals on this disc.", kLabel},
                    {IDC_MAIN_ACROBAT_INSTALLED, "", kLabel}, // shown with its description
                    {IDC_MAIN_WEB_LINK, "http://veltra.example/", ROLE_SYSTEM_LINK},
                    {IDC_MAIN_LANGUAGE_CAPTION, "Setup language:", kLabel},
                    {IDC_MAIN_TEXT,
                     "Welcome to the setup of your Veltra ScanDesk 3200 Scanner.\nChoose an item on "
                     "the right to begin.",
                     kLabel},
                    {IDC_MAIN_LANGUAGE_PICTURE, "Choose another language for the setup", ROLE_SYSTEM_GRAPHIC},
                });

    ExpectFocusPath(m_menu, {{"Up", IDC_MAIN_INSTALL_SOFTWARE}});
    ASSERT_TRUE(pressKeys({"space"}));
    HWND installType = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return Visible(installType = OnUi<HWND>([] { return InstallTypeWindow; })); }));
    ExpectAccessible(installType, {
                                      {IDC_TYPE_STANDARD, "Standard", kButton, kFocusable | kFocused},
                                      {IDC_TYPE_CUSTOM, "Custom", kButton, kFocusable, kFocused},
                                      {IDC_TYPE_COMPACT, "Compact", kButton, kFocusable},
                                      {IDC_TYPE_BACK, "Back", kButton, kFocusable}, // tooltips
                                      {IDC_TYPE_EXIT, "Exit", kButton, kFocusable},
                                      {IDC_TYPE_INTRODUCTION, "Choose the type of installation.", kLabel},
                                      {IDC_TYPE_HOVER_TEXT,
                                       "Installs the scanner driver and the recommended "
                                       "applications.",
                                       kLabel},
                                  });
    ASSERT_TRUE(pressKeys({"Escape"}));
    ASSERT_TRUE(waitUntil([&] { return Visible(m_menu); }));

    ExpectFocusPath(m_menu, {{"Up", IDC_MAIN_DOCUMENTS}});
    ASSERT_TRUE(pressKeys({"Return"}));
    HWND documents = nullptr;
    ASSERT_TRUE(waitUntil([&] { return Visible(documents = OnUi<HWND>([] { return DocumentWindow; })); }));
    ExpectAccessible(documents,
                     {
                         {IDC_DOC_MANUAL, "User's Manual", kButton, kFocusable | kFocused},
                         {IDC_DOC_FAQ, "Questions and Answers", kButton, kFocusable},
                         {IDC_DOC_BACK, "Back", kButton, kFocusable},
                         {IDC_DOC_EXIT, "Exit", kButton, kFocusable},
                         {IDC_DOC_HEADER, "Documentation\nManuals and help for your scanner.", kLabel},
                         {IDC_DOC_DESCRIPTION,
                          "The ScanDesk 3200 user's manual: setting up the scanner, scanning, and care "
                          "of the scanner.",
                          kLabel},
                     });
}

} // namespace
