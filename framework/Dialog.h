// CDialog: a dialog from a template of the current resource module, modeless (Create) or modal
// (DoModal), with control data exchange.
#pragma once

#include "framework/Wnd.h"

class CDialog;

// What DoDataExchange is asked to do: fill the controls (false) or read them back (true).
struct CDataExchange {
    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds a member control object to the dialog's control of that id (subclassing it) the first time.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

class CDialog : public CWnd {
  public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);

    // Modeless: creates the dialog from template id of AfxGetResourceHandle(). FALSE when the
    // template is missing or creation fails (a control the dialog manager cannot make); the object
    // is then as before, without a window and not through PostNcDestroy: its creator deletes it.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Modal: runs the dialog of the constructor's template; returns what EndDialog was given,
    // or -1 when the dialog could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // The dialog manager's keys (Tab, arrows, Enter, Escape, mnemonics) for this dialog.
    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    virtual void DoDataExchange(CDataExchange*) {}

    UINT m_templateId;
    CWnd* m_parent;

    DECLARE_MESSAGE_MAP()

  private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    const DLGTEMPLATE* FindTemplate(UINT templateId) const;
};
