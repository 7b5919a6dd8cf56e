// ScreenFrame: what every skinned screen shares. A full-window background picture under transparent
// controls, dragging by the background, a white erase colour, descriptions that follow the hovered
// button, the keyboard (Tab and arrows in reading order, Escape pressing the screen's Back or Exit,
// focus cues once the keyboard is used), and the handing over between screens.
//
// A screen derives from it, chains its message map to it, and binds its own Back and Exit ids:
//   BEGIN_MESSAGE_MAP(CDocumentDlg, ScreenFrame)
//       ON_BN_CLICKED(1004, OnBack)
//       ON_BN_CLICKED(1005, OnExit)
//       ON_WM_CLOSE()
//   END_MESSAGE_MAP()
#pragma once

#include "install/controls/HDib.h"
#include "install/controls/ScaledDialog.h"

#include <string>
#include <utility>
#include <vector>

class IButton;
class IStatic;

// The main menu's process-wide handle, defined with the main menu screen; Back and Exit go to it.
extern HWND MainMenuWindow;

// Whether the keyboard has moved or pressed anything yet in this run: until then no screen shows a
// focus cue, from then on every screen does.
extern bool KeyboardUsed;

// The command a described button's hover sends to its screen: kFirstHoverCommand + its index.
constexpr int kFirstHoverCommand = 16384;
constexpr int kMaxDescribedButtons = 64;
// The main menu's Exit command, to which the other screens forward theirs.
constexpr int kMainMenuExitCommand = 1005;

// The hover relay of the screen whose process-wide handle is *Handle: sends it the command at once.
template <HWND* Handle> void HoverRelay(int command) {
    SendMessageA(*Handle, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

class ScreenFrame : public ScaledDialog {
  public:
    HDib m_background; // first member after the dialog base

    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    // windowHandle is the screen's process-wide handle, set when the dialog initialises; hoverRelay
    // is the HoverRelay of that same handle (null for a screen that describes no button through it).
    ScreenFrame(UINT templateId, HWND& windowHandle, void (*hoverRelay)(int));
    ~ScreenFrame() override;

    // A screen whose process-wide handle is known only once it is told what it shows (before its
    // window is created) names that handle here.
    void SetWindowHandle(HWND& windowHandle) { m_windowHandle = &windowHandle; }
    // The screen's white brush, owned by the screen, made at the first request.
    HBRUSH WhiteBrush();

    // The base initialisation, the icons and the process-wide handle.
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    // "BackGround.bmp" by LoadScreenBitmap; when missing in both folders, says so (as a warning on
    // the documents screen, as an error elsewhere) and goes on without a background.
    void LoadBackground(bool missingIsWarning);
    // m_folder = LanguageFolder(), the three state picture names, and the button's pictures.
    void LoadButtonPictures(IButton& button, const char* normal, const char* pressed, const char* hover);
    // The exit and back buttons show only their pictures; their texts ([SYSTEM] EXIT, whose
    // "tip,question" gives the part before the comma, and [SYSTEM] BACK) become their tooltips.
    void AddExitAndBackTips(IButton& exit, int exitId, IButton& back, int backId);

    // The button that Escape presses: Back where the screen has one, else Exit.
    void SetEscapeButton(int id) { m_escapeId = id; }
    // Focus cues shown on this screen and on every screen made from now on.
    void ShowFocusCues();

    // The label that shows the description of the hovered button.
    void SetDescriptionLabel(IStatic& label) { m_descriptionLabel = &label; }
    // Gives the button the next hover command; its description is LanguageStore [section] key.
    void DescribeButton(IButton& button, const std::string& section, const std::string& key);
    // Styles the label from the text's style prefix and shows the rest in it.
    void ShowDescription(const std::string& styledText);

    // Back: the main menu again, this screen hidden. Exit: the main menu asks and ends.
    void OnBack();
    void OnExit();
    // A secondary screen's WM_CLOSE (keyboard or system menu) is its Exit.
    void OnClose();

    void OnPaint();
    LRESULT OnWindowPosChanging(WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddToolTips(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnChangeUiState(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateUiState(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryUiState(WPARAM wParam, LPARAM lParam);
    HBRUSH OnCtlColor(HDC dc, HWND window, UINT kind);
    HCURSOR OnQueryDragIcon();
    void OnLButtonDown(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnDestroy();
    void OnHoverCommand(UINT command);

    DECLARE_MESSAGE_MAP()

  private:
    // Each visible control drawn over the background in dc through WM_PRINTCLIENT; the own paint
    // of a skinned control is then left out.
    void ComposeFirstFrame(HDC dc);
    void PlaceFocus();

    HWND* m_windowHandle;
    void (*m_hoverRelay)(int);
    HBRUSH m_whiteBrush = nullptr;
    bool m_composeControls = false; // set by showing, until the first frame is composed
    HWND m_lastFocus = nullptr;     // the control that had the focus when the screen was left
    int m_escapeId = 0;
    WORD m_uiState = UISF_HIDEFOCUS; // the UISF_ flags of the screen and its controls
    IStatic* m_descriptionLabel = nullptr;
    std::vector<std::pair<std::string, std::string>> m_descriptionKeys; // by hover index
};
