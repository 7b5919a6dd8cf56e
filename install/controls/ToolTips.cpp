#include "install/controls/ToolTips.h"

#include "framework/LateBound.h"

#include <commctrl.h>

HWND ToolTipWindow = nullptr;

namespace {

// The font the tooltip control draws with; replaced (and the old one deleted) only after the
// control has been given the new one.
HFONT g_toolTipFont = nullptr;

void SetToolTipFont(const LOGFONTA& font) {
    HFONT created = CreateFontIndirectA(&font);
    if (!created)
        return;
    SendMessageA(ToolTipWindow, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
    if (g_toolTipFont)
        DeleteObject(g_toolTipFont);
    g_toolTipFont = created;
}

} // namespace

void AddToolTip(HWND dialog, int controlId, const std::string& text, const LOGFONTA& font) {
    if (!ToolTipWindow) {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
        late::InitCommonControlsEx(&classes);
        ToolTipWindow = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                        GetParent(dialog), nullptr, nullptr, nullptr);
        if (!ToolTipWindow)
            return;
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
    if (font.lfCharSet != 0)
        SetToolTipFont(font);
    SendMessageA(ToolTipWindow, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}
