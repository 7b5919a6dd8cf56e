#include "install/detect/ModelDlg.h"

#include "install/app/Globals.h"
#include "install/config/CaptionText.h"
#include "install/config/CommaParts.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/detect/ModelDetection.h"
#include "install/res/ResourceIds.h"

#include <string>

int SelectedModelIndex = 0;

namespace {

// The model's second display name: after the first comma of its names, the whole value without one.
std::string ModelDisplayName(const std::string& model) {
    return TextAfterFirstComma(ModelStore.Value(model, LanguageCode), AnsiLeadBytes());
}

} // namespace

BEGIN_MESSAGE_MAP(ModelDlg, ScaledDialog)
ON_COMMAND(IDC_MODEL_GO_ON, OnGoOn)
ON_COMMAND(IDC_MODEL_STOP, OnStop)
ON_COMMAND(IDC_MODEL_FIRST, OnFirstModel)
ON_COMMAND(IDC_MODEL_SECOND, OnSecondModel)
ON_LBN_SELCHANGE(IDC_MODEL_LIST, OnListSelection)
END_MESSAGE_MAP()

ModelDlg::ModelDlg(UINT templateId, CWnd* parent) : ScaledDialog(templateId, parent) {}

void ModelDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

BOOL ModelDlg::OnInitDialog() {
    ScaledDialog::OnInitDialog();
    SetIcon(AppIcon, TRUE);
    SetIcon(AppIcon, FALSE);

    // Caption, label and the two buttons; anything after a fourth comma is not shown.
    const std::vector<std::string> texts =
        CommaFields(ModelStore.Value("MULTIPLE-MODEL", LanguageCode), 4, AnsiLeadBytes());
    const int ids[] = {0, IDC_MODEL_LABEL, IDC_MODEL_GO_ON, IDC_MODEL_STOP};
    SetWindowText(CaptionText(texts[0], AnsiLeadBytes()).c_str());
    for (size_t i = 1; i < texts.size(); ++i)
        SetDlgItemTextA(m_hWnd, ids[i], texts[i].c_str());

    if (HWND first = GetDlgItem(IDC_MODEL_FIRST))
        ::SendMessageA(first, BM_SETCHECK, BST_CHECKED, 0);
    SelectedModelIndex = 0;

    if (FoundModels.size() > 2) {
        HWND list = GetDlgItem(IDC_MODEL_LIST);
        for (const std::string& model : FoundModels)
            ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ModelDisplayName(model).c_str()));
        ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    } else {
        const int radios[] = {IDC_MODEL_FIRST, IDC_MODEL_SECOND};
        for (size_t i = 0; i < 2 && i < FoundModels.size(); ++i)
            SetDlgItemTextA(m_hWnd, radios[i], ModelDisplayName(FoundModels[i]).c_str());
    }
    return TRUE;
}

void ModelDlg::OnGoOn() {
    EndDialog(kGoOn);
}

void ModelDlg::OnStop() {
    EndDialog(kStop);
}

void ModelDlg::OnFirstModel() {
    SelectedModelIndex = 0;
}

void ModelDlg::OnSecondModel() {
    SelectedModelIndex = 1;
}

void ModelDlg::OnListSelection() {
    HWND list = GetDlgItem(IDC_MODEL_LIST);
    SelectedModelIndex = static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0));
    ::SendMessageA(list, LB_SETCURSEL, SelectedModelIndex, 0);
}
