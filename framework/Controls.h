// The standard controls as framework windows. A dialog's control is bound to one of these with
// DDX_Control; owner-draw controls override DrawItem, which their parent's WM_DRAWITEM reaches.
#pragma once

#include "framework/Wnd.h"

#include <string>

class CButton : public CWnd {
  public:
    int GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
    void SetCheck(int state) { SendMessage(BM_SETCHECK, state); }
    UINT GetState() const { return (UINT)SendMessage(BM_GETSTATE); }

    virtual void DrawItem(LPDRAWITEMSTRUCT) {}

  protected:
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

class CStatic : public CWnd {
  public:
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}

  protected:
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

class CComboBox : public CWnd {
  public:
    int AddString(const char* text) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)text); }
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    int SetCurSel(int index) { return (int)SendMessage(CB_SETCURSEL, index); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    std::string GetLBText(int index) const;
    int SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(CB_SETITEMDATA, index, data); }
    DWORD_PTR GetItemData(int index) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, index); }
};
