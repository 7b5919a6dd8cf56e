// CSoftwareDlg: the install-type screen. Standard, custom and (when its text is not empty) compact,
// each opening the application selection screen of that type; Back and Exit as on every secondary
// screen. Made with new by the main menu; the object goes with its window.
#pragma once

#include "install/controls/IButton.h"
#include "install/controls/IStatic.h"
#include "install/controls/ScreenFrame.h"

class CSoftwareDlg : public ScreenFrame {
  public:
    // Clears InstallTypeWindow; the main menu creates the screen modeless from its template.
    CSoftwareDlg();

    BOOL OnInitDialog() override;

    IButton m_standard, m_custom, m_back, m_exit;
    IStatic m_introduction, m_hoverText;
    int m_compactAvailable = 0; // 1 when the compact choice has a text
    IButton m_compact;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void PostNcDestroy() override { delete this; }

    void OnStandard();
    void OnCustom();
    void OnCompact();

    DECLARE_MESSAGE_MAP()

  private:
    // The selection screen of the type, then this screen hidden.
    void Choose(int installType);
};
