// The choice between several attached models: two radio buttons (template 184) or a list (183).
#pragma once

#include "install/controls/ScaledDialog.h"

// Index into FoundModels of the chosen model; 0 until the user picks another.
extern int SelectedModelIndex;

class ModelDlg : public ScaledDialog {
  public:
    // Results of DoModal besides IDCANCEL (the dialog closed without a choice).
    enum { kGoOn = 0, kStop = 1 };

    ModelDlg(UINT templateId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

  private:
    void OnGoOn();
    void OnStop();
    void OnFirstModel();
    void OnSecondModel();
    void OnListSelection();

    DECLARE_MESSAGE_MAP()
};
