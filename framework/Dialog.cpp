#include "framework/Dialog.h"
#include "framework/WinApp.h"

namespace {
// The dialog object whose window is being created; its first message attaches it.
CDialog* g_dialogBeingCreated = nullptr;
} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

const DLGTEMPLATE* CDialog::FindTemplate(UINT templateId) const {
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    if (!resource)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (m_hWnd)
        return FALSE;
    const DLGTEMPLATE* dialogTemplate = FindTemplate(templateId);
    if (!dialogTemplate)
        return FALSE;
    m_templateId = templateId;
    m_parent = parent;
    CDialog* outer = g_dialogBeingCreated;
    CWnd* outerObject = s_objectInCreation;
    g_dialogBeingCreated = this;
    s_objectInCreation = this;
    HWND hwnd =
        CreateDialogIndirectParamA(AfxGetResourceHandle(), dialogTemplate, parent ? parent->m_hWnd : nullptr,
                                   &DialogProc, reinterpret_cast<LPARAM>(this));
    g_dialogBeingCreated = outer;
    s_objectInCreation = outerObject;
    if (!hwnd && m_hWnd)
        Detach();
    return hwnd != nullptr;
}

INT_PTR CDialog::DoModal() {
    const DLGTEMPLATE* dialogTemplate = FindTemplate(m_templateId);
    if (!dialogTemplate || m_hWnd)
        return -1;
    CDialog* outer = g_dialogBeingCreated;
    g_dialogBeingCreated = this;
    const INT_PTR result =
        DialogBoxIndirectParamA(AfxGetResourceHandle(), dialogTemplate, m_parent ? m_parent->m_hWnd : nullptr,
                                &DialogProc, reinterpret_cast<LPARAM>(this));
    g_dialogBeingCreated = outer;
    return result;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (!wnd && g_dialogBeingCreated && !g_dialogBeingCreated->m_hWnd) {
        // First message of the new dialog: from here on its messages pass through the object first,
        // and the dialog manager's own procedure becomes the default processing.
        wnd = g_dialogBeingCreated;
        g_dialogBeingCreated->Attach(hwnd);
        g_dialogBeingCreated->HookWindowProc();
    }
    if (message == WM_INITDIALOG && wnd)
        return static_cast<CDialog*>(wnd)->OnInitDialog();
    return FALSE;
}

void CDialog::EndDialog(int result) {
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange{this, saveAndValidate};
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    return ::IsDialogMessageA(m_hWnd, msg);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    if (!control.m_hWnd)
        control.SubclassWindow(::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, id));
}
