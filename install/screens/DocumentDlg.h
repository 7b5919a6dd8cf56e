// CDocumentDlg: the documents screen. A Manual and an FAQ button open their document through the
// shell, or first offer a pop-up menu when the configuration lists several; Back and Exit as on
// every secondary screen. Made with new by the main menu; the object goes with its window.
#pragma once

#include "install/controls/IButton.h"
#include "install/controls/IStatic.h"
#include "install/controls/ScreenFrame.h"

#include <string>

class CDocumentDlg : public ScreenFrame {
  public:
    // Clears DocumentWindow; the main menu creates the screen modeless from its template.
    CDocumentDlg();

    BOOL OnInitDialog() override;

    IButton m_manual, m_faq, m_back, m_exit;
    IStatic m_header, m_description;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void PostNcDestroy() override { delete this; }

    void OnManual();
    void OnFaq();

    DECLARE_MESSAGE_MAP()

  private:
    // Opens the document of [DOCUMENT] listKey, after a choice under the button when there are several.
    void OpenDocument(const std::string& listKey, IButton& button);
};
