#include "install/controls/ToolTips.h"

#include "framework/LateBound.h"
#include "install/controls/ScaledDialog.h"
#include "install/controls/StyleFonts.h"
#include "install/controls/WindowDpi.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

HWND ToolTipWindow = nullptr;

namespace {

// The font the tooltip control draws with; replaced (and the old one deleted) only after the
// control has been given the new one. Null while the control draws with the font it made itself.
HFONT g_toolTipFont = nullptr;
std::string g_toolTipFontLook; // the look g_toolTipFont was made from
// The look of the control's own font, made at the system's scale. Its handle is not kept: a
// control may delete its font when given another.
LOGFONTA g_systemLook{};
bool g_hasSystemLook = false;
// A tip's font of its own (a character set other than 0) at 100 %, once one was given.
LOGFONTA g_ownLook100{};
bool g_hasOwnLook = false;

void SetToolTipFont(const LOGFONTA& font) {
    if (g_toolTipFont && LookKey(font) == g_toolTipFontLook)
        return; // made already
    HFONT created = CreateFontIndirectA(&font);
    if (!created)
        return;
    SendMessageA(ToolTipWindow, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
    if (g_toolTipFont)
        DeleteObject(g_toolTipFont);
    g_toolTipFont = created;
    g_toolTipFontLook = LookKey(font);
}

// The tips drawn at the scale of a screen laid out at the DPI: the own look at that scale, or the
// control's own font, made at the system's scale, scaled from there.
void FitToolTipFont(int dpi) {
    if (g_hasOwnLook) {
        SetToolTipFont(ScaledLook(g_ownLook100, dpi));
        return;
    }
    const int systemDpi = static_cast<int>(SystemDpi());
    if (!g_hasSystemLook || (dpi == systemDpi && !g_toolTipFont))
        return; // the control's own font stands
    LOGFONTA look = g_systemLook;
    look.lfHeight = MulDiv(look.lfHeight, dpi, systemDpi);
    look.lfWidth = MulDiv(look.lfWidth, dpi, systemDpi);
    SetToolTipFont(look);
}

void AddToolTipNow(HWND dialog, int controlId, const std::string& text, const LOGFONTA& font) {
    if (!ToolTipWindow) {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
        late::InitCommonControlsEx(&classes);
        ToolTipWindow = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                        GetParent(dialog), nullptr, nullptr, nullptr);
        if (!ToolTipWindow)
            return;
        // A new control: what the fonts were for the last one is gone with it.
        const HFONT own = reinterpret_cast<HFONT>(SendMessageA(ToolTipWindow, WM_GETFONT, 0, 0));
        g_hasSystemLook = own && GetObjectA(own, sizeof g_systemLook, &g_systemLook) != 0;
        if (g_toolTipFont)
            DeleteObject(g_toolTipFont);
        g_toolTipFont = nullptr;
        g_hasOwnLook = false;
    }
    SetWindowPos(ToolTipWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    HWND control = GetDlgItem(dialog, controlId);
    TOOLINFOA tool{};
    static_assert(sizeof tool == 48, "the tool description the tooltip control expects");
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS | TTF_DI_SETITEM;
    tool.hwnd = control;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.hinst = GetModuleHandleA(nullptr);
    tool.lpszText = const_cast<char*>(text.c_str()); // the control keeps its own copy
    // The look is the screen's 100 % one: the tip's text grows with the screen's scale.
    if (font.lfCharSet != 0) {
        g_ownLook100 = font;
        g_hasOwnLook = true;
    }
    FitToolTipFont(LayoutDpiOf(dialog));
    SendMessageA(ToolTipWindow, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

struct PendingTip {
    HWND dialog;
    int controlId;
    std::string text;
    LOGFONTA font;
};

std::vector<PendingTip>& PendingTips() {
    static std::vector<PendingTip> pending;
    return pending;
}

// Every tip asked for, by dialog and control id, for assistive software: a picture-only button's
// tip is its name.
std::vector<PendingTip>& KnownTips() {
    static std::vector<PendingTip> known;
    return known;
}

} // namespace

void AddToolTip(HWND dialog, int controlId, const std::string& text, const LOGFONTA& font) {
    // The dialog is told once per batch; its message adds every tip waiting, whichever dialog
    // asked, so a dialog destroyed before its message came loses nothing of the others'.
    std::vector<PendingTip>& pending = PendingTips();
    const bool told = std::any_of(pending.begin(), pending.end(),
                                  [dialog](const PendingTip& tip) { return tip.dialog == dialog; });
    pending.push_back({dialog, controlId, text, font});
    KnownTips().push_back({dialog, controlId, text, font});
    if (!told)
        PostMessageA(dialog, kAddToolTipsMessage, 0, 0);
}

void AddPendingToolTips() {
    std::vector<PendingTip> pending;
    pending.swap(PendingTips());
    for (const PendingTip& tip : pending)
        if (IsWindow(tip.dialog))
            AddToolTipNow(tip.dialog, tip.controlId, tip.text, tip.font);
}

void ScaleToolTips(HWND dialog) {
    if (ToolTipWindow)
        FitToolTipFont(LayoutDpiOf(dialog));
}

std::string ToolTipText(HWND control) {
    const HWND dialog = GetParent(control);
    const std::vector<PendingTip>& known = KnownTips();
    // The latest wins: a screen may give a control a new tip.
    for (auto tip = known.rbegin(); tip != known.rend(); ++tip)
        if (tip->dialog == dialog && GetDlgItem(dialog, tip->controlId) == control)
            return tip->text;
    return std::string();
}

void RemoveToolTips(HWND dialog) {
    std::vector<PendingTip>& known = KnownTips();
    known.erase(std::remove_if(known.begin(), known.end(),
                               [dialog](const PendingTip& tip) { return tip.dialog == dialog; }),
                known.end());
    if (!ToolTipWindow)
        return;
    // From the last entry down: a removal moves the entries after it.
    for (auto index = static_cast<int>(SendMessageA(ToolTipWindow, TTM_GETTOOLCOUNT, 0, 0)); index-- > 0;) {
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        if (!SendMessageA(ToolTipWindow, TTM_ENUMTOOLSA, static_cast<WPARAM>(index),
                          reinterpret_cast<LPARAM>(&tool)))
            continue;
        const HWND control = reinterpret_cast<HWND>(tool.uId);
        if (control == dialog || IsChild(dialog, control))
            SendMessageA(ToolTipWindow, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}
