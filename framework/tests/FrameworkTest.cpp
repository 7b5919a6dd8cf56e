#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/WinApp.h"
#include "framework/tests/TestTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Lets queued and sent messages of the test's own windows run.
void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

class CountingButton : public CButton {
  public:
    int presubclassCalls = 0;
    int drawCalls = 0;
    int lastDrawnId = 0;
    int pressesSeen = 0;

    void DrawItem(LPDRAWITEMSTRUCT item) override {
        ++drawCalls;
        lastDrawnId = static_cast<int>(item->CtlID);
        FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }

  protected:
    void PreSubclassWindow() override {
        ++presubclassCalls;
        CButton::PreSubclassWindow();
    }
    void OnLButtonDown(UINT flags, POINT point) {
        ++pressesSeen;
        CButton::OnLButtonDown(flags, point); // the button's own press handling
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingButton, CButton)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

UINT g_testRegisteredMessage = 0;
const COLORREF kDialogColour = RGB(10, 200, 30);

class TestDialog : public CDialog {
  public:
    explicit TestDialog(UINT templateId = IDD_TEST) : CDialog(templateId) {
        g_testRegisteredMessage = RegisterWindowMessageA("FrameworkTestMessage");
    }
    ~TestDialog() override {
        if (m_brush)
            DeleteObject(m_brush);
    }

    CountingButton m_drawn;
    CButton m_plain;
    CStatic m_label;
    CComboBox m_combo;

    std::vector<std::string> events;
    int okCalls = 0, cancelCalls = 0, plainClicks = 0, closeCalls = 0;
    int endOnOk = IDOK, endOnCancel = IDCANCEL;
    UINT keyToPostAtInit = 0;
    std::vector<UINT> windowProcMessages;
    bool postNcDestroyCalled = false;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        events.push_back("init");
        m_combo.AddString("first");
        m_combo.AddString("second");
        m_combo.SetCurSel(1);
        if (keyToPostAtInit) {
            HWND focus = GetDlgItem(IDC_PLAIN);
            ::SetFocus(focus);
            ::PostMessageA(focus, WM_KEYDOWN, keyToPostAtInit, 0);
        }
        return FALSE;
    }
    void OnOK() override {
        ++okCalls;
        EndDialog(endOnOk);
    }
    void OnCancel() override {
        ++cancelCalls;
        EndDialog(endOnCancel);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        windowProcMessages.push_back(message);
        return CDialog::WindowProc(message, wParam, lParam);
    }

  protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_OWNERDRAWN, m_drawn);
        DDX_Control(pDX, IDC_PLAIN, m_plain);
        DDX_Control(pDX, IDC_LABEL, m_label);
        DDX_Control(pDX, IDC_COMBO, m_combo);
    }
    void PostNcDestroy() override { postNcDestroyCalled = true; }

    void OnPlain() { ++plainClicks; }
    void OnClose() {
        ++closeCalls;
        CDialog::OnClose();
    }
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind) {
        if (kind == CTLCOLOR_STATIC && control == m_label.m_hWnd) {
            SetBkColor(dc, kDialogColour);
            if (!m_brush)
                m_brush = CreateSolidBrush(kDialogColour);
            return m_brush;
        }
        return CDialog::OnCtlColor(dc, control, kind);
    }
    LRESULT OnTestMessage(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }

    HBRUSH m_brush = nullptr;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_BN_CLICKED(IDC_PLAIN, OnPlain)
ON_WM_CLOSE()
ON_WM_CTLCOLOR()
ON_REGISTERED_MESSAGE(g_testRegisteredMessage, OnTestMessage)
END_MESSAGE_MAP()

class Framework : public ::testing::Test {
  protected:
    void TearDown() override { AfxSetResourceHandle(nullptr); }
};

TEST_F(Framework, ModelessDialogBindsControlsOnceAndRoutesMessages) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST));
    ASSERT_NE(dialog.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(dialog.m_hWnd), &dialog);
    EXPECT_EQ(dialog.events, std::vector<std::string>{"init"});

    // Control binding subclassed every member and ran PreSubclassWindow exactly once.
    EXPECT_EQ(dialog.m_drawn.m_hWnd, dialog.GetDlgItem(IDC_OWNERDRAWN));
    EXPECT_EQ(CWnd::FromHandlePermanent(dialog.GetDlgItem(IDC_LABEL)), &dialog.m_label);
    EXPECT_EQ(dialog.m_drawn.presubclassCalls, 1);
    dialog.UpdateData(FALSE);
    EXPECT_EQ(dialog.m_drawn.presubclassCalls, 1);
    EXPECT_EQ(dialog.m_combo.GetLBText(dialog.m_combo.GetCurSel()), "second");

    // Message map entries: a button click, a registered message, WM_CLOSE; all pass WindowProc.
    dialog.m_plain.SendMessage(BM_CLICK);
    EXPECT_EQ(dialog.plainClicks, 1);
    EXPECT_EQ(dialog.SendMessage(g_testRegisteredMessage, 40, 2), 42);
    dialog.SendMessage(WM_CLOSE);
    EXPECT_EQ(dialog.closeCalls, 1);
    EXPECT_NE(std::find(dialog.windowProcMessages.begin(), dialog.windowProcMessages.end(),
                        g_testRegisteredMessage),
              dialog.windowProcMessages.end());

    // IDOK and IDCANCEL commands reach the overridable handlers.
    dialog.SendMessage(WM_COMMAND, IDOK);
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(dialog.okCalls, 1);
    EXPECT_EQ(dialog.cancelCalls, 1);

    // Destruction detaches everything and tells the object.
    HWND hwnd = dialog.m_hWnd;
    HWND label = dialog.m_label.m_hWnd;
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(dialog.postNcDestroyCalled);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(label), nullptr);
    EXPECT_EQ(dialog.m_label.m_hWnd, nullptr);
}

TEST_F(Framework, CreateFailsCleanlyForAMissingTemplate) {
    TestDialog dialog;
    EXPECT_FALSE(dialog.Create(4242));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    TestDialog modal(4242);
    EXPECT_EQ(modal.DoModal(), -1);
}

// A dialog that deletes itself once its window has gone, as the installer's modeless screens do.
class SelfDeletingDialog : public CDialog {
  public:
    explicit SelfDeletingDialog(int& deletions) : m_deletions(deletions) {}
    ~SelfDeletingDialog() override { ++m_deletions; }

  protected:
    void PostNcDestroy() override { delete this; }

  private:
    int& m_deletions;
};

// The dialog manager destroys a window whose control it cannot make before Create returns: the
// object stays its creator's, without a window, and can be created again from another template.
TEST_F(Framework, AFailedCreateLeavesTheObjectToItsCreator) {
    int deletions = 0;
    auto* dialog = new SelfDeletingDialog(deletions);
    EXPECT_FALSE(dialog->Create(IDD_UNMAKEABLE));
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(dialog->m_hWnd, nullptr);
    ASSERT_TRUE(dialog->Create(IDD_TEST));
    dialog->DestroyWindow(); // now the window's end deletes it
    EXPECT_EQ(deletions, 1);
}

TEST_F(Framework, TemplateComesFromTheCurrentResourceHandle) {
    HMODULE library = LoadLibraryA(TEST_LIBRARY_NAME);
    ASSERT_NE(library, nullptr);

    const struct {
        HINSTANCE resources;
        const char* label;
    } cases[] = {{nullptr, "from program"}, {library, "from library"}, {nullptr, "from program"}};
    for (const auto& c : cases) {
        AfxSetResourceHandle(c.resources);
        EXPECT_EQ(AfxGetResourceHandle(), c.resources ? c.resources : GetModuleHandleA(nullptr));
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create(IDD_TEST));
        EXPECT_EQ(dialog.m_label.GetWindowText(), c.label);
        dialog.DestroyWindow();
    }
    FreeLibrary(library);
}

TEST_F(Framework, OwnerDrawnControlPaintsThroughItsDrawItem) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST));
    dialog.ShowWindow(SW_SHOW);
    dialog.UpdateWindow();
    PumpMessages();
    EXPECT_GT(dialog.m_drawn.drawCalls, 0);
    EXPECT_EQ(dialog.m_drawn.lastDrawnId, IDC_OWNERDRAWN);

    // What DrawItem painted is on the control, and the dialog's colour answer reached the label.
    RECT rect;
    dialog.m_drawn.GetClientRect(&rect);
    HDC dc = GetDC(dialog.m_drawn);
    EXPECT_EQ(GetPixel(dc, rect.right / 2, rect.bottom / 2), RGB(0, 0, 0));
    ReleaseDC(dialog.m_drawn, dc);
    // The label painted its background with the brush the dialog answered.
    RECT labelRect;
    dialog.m_label.GetClientRect(&labelRect);
    HDC labelDc = GetDC(dialog.m_label);
    EXPECT_EQ(GetPixel(labelDc, labelRect.right - 2, labelRect.bottom / 2), kDialogColour);
    ReleaseDC(dialog.m_label, labelDc);
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        dialog.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(GetDC(dialog.m_label)),
                           reinterpret_cast<LPARAM>(dialog.m_label.m_hWnd)));
    LOGBRUSH logBrush{};
    ASSERT_TRUE(GetObjectA(brush, sizeof logBrush, &logBrush));
    EXPECT_EQ(logBrush.lbColor, kDialogColour);
    dialog.DestroyWindow();
}

TEST_F(Framework, HandlerCallingTheBaseGetsTheControlsOwnBehaviour) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST));
    dialog.ShowWindow(SW_SHOW);
    dialog.m_drawn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(dialog.m_drawn.pressesSeen, 1);
    // The button class itself handled the press: it took the capture and shows itself pushed.
    EXPECT_EQ(GetCapture(), dialog.m_drawn.m_hWnd);
    EXPECT_TRUE(dialog.m_drawn.GetState() & BST_PUSHED);
    dialog.m_drawn.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    dialog.DestroyWindow();
}

TEST_F(Framework, ModalDialogReturnsWhatEndDialogWasGivenForEnterAndEscape) {
    const struct {
        UINT key;
        int okCalls, cancelCalls;
        INT_PTR result;
    } cases[] = {{VK_RETURN, 1, 0, 42}, {VK_ESCAPE, 0, 1, 7}};
    for (const auto& c : cases) {
        TestDialog dialog;
        dialog.endOnOk = 42;
        dialog.endOnCancel = 7;
        dialog.keyToPostAtInit = c.key;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.okCalls, c.okCalls);
        EXPECT_EQ(dialog.cancelCalls, c.cancelCalls);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
}

// A dialog that draws its label itself, the label being bound to a plain CStatic.
class DrawingDialog : public TestDialog {
  public:
    std::vector<int> drawnIds;

  protected:
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
        drawnIds.push_back(id);
        if (id != IDC_LABEL)
            TestDialog::OnDrawItem(id, item); // the button's own DrawItem
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DrawingDialog, TestDialog)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TEST_F(Framework, ParentThatDrawsAControlGetsItsRequestsAndPassesTheOthersOn) {
    DrawingDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST));
    dialog.m_label.ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
    dialog.ShowWindow(SW_SHOW);
    dialog.Invalidate();
    dialog.m_label.Invalidate();
    dialog.m_drawn.Invalidate();
    dialog.UpdateWindow();
    PumpMessages();
    EXPECT_NE(std::find(dialog.drawnIds.begin(), dialog.drawnIds.end(), IDC_LABEL), dialog.drawnIds.end());
    EXPECT_NE(std::find(dialog.drawnIds.begin(), dialog.drawnIds.end(), IDC_OWNERDRAWN),
              dialog.drawnIds.end());
    EXPECT_GT(dialog.m_drawn.drawCalls, 0);
    dialog.DestroyWindow();
}

TEST_F(Framework, ObjectDeletedWithALiveWindowTakesTheWindowAlong) {
    auto* dialog = new TestDialog();
    ASSERT_TRUE(dialog->Create(IDD_TEST));
    HWND window = dialog->m_hWnd;

    // A child made at run time is bound at once, as a template's control would be.
    auto* row = new CountingButton();
    ASSERT_TRUE(
        row->CreateChild("BUTTON", "row", WS_VISIBLE | BS_AUTOCHECKBOX, RECT{5, 5, 60, 25}, window, 8192));
    HWND rowWindow = row->m_hWnd;
    EXPECT_EQ(GetParent(rowWindow), window);
    EXPECT_EQ(GetDlgCtrlID(rowWindow), 8192);
    EXPECT_EQ(CWnd::FromHandlePermanent(rowWindow), row);
    EXPECT_EQ(row->presubclassCalls, 1);
    EXPECT_FALSE(row->CreateChild("BUTTON", "again", 0, RECT{}, window, 8193)); // one window per object

    delete row;
    EXPECT_FALSE(IsWindow(rowWindow));
    EXPECT_EQ(CWnd::FromHandlePermanent(rowWindow), nullptr);
    EXPECT_TRUE(IsWindow(window));
    delete dialog;
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
}

class TestApp : public CWinApp {
  public:
    BOOL initResult = FALSE;
    std::string seenCommandLine;
    HINSTANCE seenResources = nullptr;
    int exitCalls = 0;
    BOOL InitInstance() override {
        seenCommandLine = m_lpCmdLine;
        seenResources = AfxGetResourceHandle();
        return initResult;
    }
    int ExitInstance() override {
        ++exitCalls;
        return 5;
    }
};

TEST_F(Framework, ApplicationObjectRunsInitInstanceAndEndsWhenItReturnsFalse) {
    TestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    HINSTANCE self = GetModuleHandleA(nullptr);
    EXPECT_EQ(AfxWinMain(self, "MODEL-A"), 5);
    EXPECT_EQ(app.seenCommandLine, "MODEL-A");
    EXPECT_EQ(app.seenResources, self);
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_EQ(AfxGetInstanceHandle(), self);
}

} // namespace
