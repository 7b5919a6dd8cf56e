// CCompleteDlg: the completion screen the runner shows once an installed package asks for a
// restart. A captioned modal dialog (template 182) with a picture, two texts and the choice between
// restarting Windows now and later.
#pragma once

#include "framework/Controls.h"
#include "install/controls/IStatic.h"
#include "install/controls/ScaledDialog.h"

// Asks Windows to restart, first enabling the process's shutdown privilege on the NT family; false
// when the process's own token cannot be opened there (no restart is asked for then).
bool RestartWindows();
// An unattended run's restart (RequestInstallationRestart), the privilege enabled first: 0 when
// Windows took the request, else why not (ERROR_PRIVILEGE_NOT_HELD without the privilege).
unsigned long RestartForInstallation();

class CCompleteDlg : public ScaledDialog {
  public:
    // Results of DoModal besides IDCANCEL (Escape or the close box).
    enum { kRestartLater = 0, kRestartRequested = 240 };

    CCompleteDlg();

    BOOL OnInitDialog() override;

    IStatic m_picture;
    CStatic m_topText, m_bottomText;
    CButton m_later, m_now, m_ok;

  protected:
    void DoDataExchange(CDataExchange* dx) override;

  private:
    void OnRestartNow();
    void OnRestartLater();
    void OnFinish();

    DECLARE_MESSAGE_MAP()
};
