#include "install/detect/ModelDlg.h"

#include "install/app/Globals.h"
#include "install/config/Languages.h"
#include "install/config/MultiByteText.h"
#include "install/config/Stores.h"
#include "install/detect/ModelDetection.h"
#include "install/res/ResourceIds.h"

#include <string>

int SelectedModelIndex = 0;

namespace {

// The first count - 1 comma-separated parts of text, and the rest as the last part.
std::vector<std::string> SplitAtCommas(const std::string& text, size_t count) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() + 1 < count) {
        const size_t comma = FindInText(text, ',', start, AnsiLeadBytes());
        if (comma == std::string::npos)
            break;
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(start <= text.size() ? text.substr(start) : std::string());
    parts.resize(count);
    return parts;
}

// The model's second display name: after the first comma of its names, the whole value without one.
std::string ModelDisplayName(const std::string& model) {
    const std::string names = ModelStore.Value(model, LanguageCode);
    const size_t comma = FindInText(names, ',', 0, AnsiLeadBytes());
    return comma == std::string::npos ? names : names.substr(comma + 1);
}

} // namespace

BEGIN_MESSAGE_MAP(ModelDlg, CDialog)
ON_COMMAND(IDC_MODEL_GO_ON, OnGoOn)
ON_COMMAND(IDC_MODEL_STOP, OnStop)
ON_COMMAND(IDC_MODEL_FIRST, OnFirstModel)
ON_COMMAND(IDC_MODEL_SECOND, OnSecondModel)
ON_LBN_SELCHANGE(IDC_MODEL_LIST, OnListSelection)
END_MESSAGE_MAP()

ModelDlg::ModelDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

void ModelDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

BOOL ModelDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(AppIcon, TRUE);
    SetIcon(AppIcon, FALSE);

    // Caption, label and the two buttons; a fourth part runs to the end of the text.
    const std::vector<std::string> texts = SplitAtCommas(ModelStore.Value("MULTIPLE-MODEL", LanguageCode), 4);
    const int ids[] = {0, IDC_MODEL_LABEL, IDC_MODEL_GO_ON, IDC_MODEL_STOP};
    SetWindowText(texts[0].c_str());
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
