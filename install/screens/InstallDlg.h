// CInstallDlg: the main menu. Install the software, install Acrobat Reader, browse the disc, read
// the documents, a web link, the language list, and the exit question that every screen forwards
// to it (command 1005). It closes the other screens when the language changes and when it goes.
#pragma once

#include "framework/Controls.h"
#include "install/controls/IButton.h"
#include "install/controls/IStatic.h"
#include "install/controls/ScreenFrame.h"

#include <string>

// What the main menu does for every screen as it opens: builds the text styles from Model.ini
// [COLOR] and DialogFont, and puts the model's names into the texts that carry them. An unattended
// run, which opens no menu, does the same before it builds its screen.
void PrepareScreenTexts();

class CInstallDlg : public ScreenFrame {
  public:
    // Commands of the menu besides its controls' ids: the hover of the Acrobat button and the
    // press of the web link.
    enum { kAcrobatHoverCommand = kFirstHoverCommand + 1, kWebLinkCommand = 24576 };

    // Clears MainMenuWindow, registers InstallationMessage and sets MenuResult to 0. The menu has
    // no parent; the run sequence creates it modeless from its template.
    explicit CInstallDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    CComboBox m_languageList;
    IButton m_installSoftware, m_acrobat, m_browse, m_documents, m_exit;
    IStatic m_webLink, m_description, m_acrobatInstalled, m_languageCaption, m_mainText, m_languagePicture;

  protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnMouseMove(UINT flags, POINT point);
    void OnDestroy();
    void OnInstallSoftware();
    void OnInstallAcrobat();
    void OnBrowse();
    void OnDocuments();
    void OnExitQuestion();
    void OnClose();
    void OnLanguageChange();
    void OnAcrobatHover();
    void OnWebLink();

    DECLARE_MESSAGE_MAP()

  private:
    void SetTexts();
    void LoadPictures();
    // The Acrobat-installed label's text: filled when the registry key of ACROBAT EXE exists.
    void UpdateAcrobatInstalled();
    // The run sequence's message loop looks at MenuResult only when a message arrives.
    void WakeRunSequence();
};
