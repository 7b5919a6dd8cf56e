#include "components/vdxcom32/SkinButton.h"

#include "components/vdxcom32/SkinPainting.h"
#include "framework/AccessibleWindow.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char ButtonProperty[] = "VdxcommSkinButton";
const char TooltipProperty[] = "VdxcommSkinTooltip";

struct SkinButton {
    HWND window;
    HWND panel;
    UINT id;
    HICON icon;
    bool grayed;      // the descriptor's gray state
    bool hover;       // the pointer is over the button
    bool mouseDown;   // the left button went down on it and is still held
    UINT look;        // set from outside
    WNDPROC previous; // the child's own procedure
    std::string name; // the tooltip's text, which assistive software reads as the button's name
};

bool menusOpen = false;
// The panels that have skinned buttons, for switching hover looks and tooltips under menus.
std::vector<HWND> panels;

SkinButton* ButtonOf(HWND window) {
    return static_cast<SkinButton*>(GetPropA(window, ButtonProperty));
}

enum class Face { Normal, Hover, Pressed, Focused, Grayed };

// Grayed wins over everything, a press over the pointer, the pointer over the keyboard focus.
Face FaceOf(const SkinButton& button) {
    if (button.grayed || !IsWindowEnabled(button.window)) {
        return Face::Grayed;
    }
    if (button.look == SkinLookPressed || (button.mouseDown && button.hover)) {
        return Face::Pressed;
    }
    if (button.hover && !menusOpen) {
        return Face::Hover;
    }
    if (button.look == SkinLookFocused) {
        return Face::Focused;
    }
    return Face::Normal;
}

const ButtonColors& ColorsOf(Face face) {
    switch (face) {
    case Face::Hover:
        return HoverButton;
    case Face::Pressed:
        return PressedButton;
    case Face::Focused:
        return FocusedButton;
    case Face::Grayed:
        return GrayedButton;
    default:
        return NormalButton;
    }
}

void PaintInto(const SkinButton& button, HDC dc) {
    RECT client;
    GetClientRect(button.window, &client);
    const Face face = FaceOf(button);
    PaintButtonFace(dc, client, ColorsOf(face), button.icon, face == Face::Pressed, face == Face::Grayed);
}

// Made off the screen and put on it in one piece: the rim and the face are two fills, and the
// screen must never show the rim alone.
void Paint(const SkinButton& button) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(button.window, &paint);
    RECT client;
    GetClientRect(button.window, &client);
    HDC picture = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(picture, bitmap);
    PaintInto(button, picture);
    BitBlt(dc, 0, 0, client.right, client.bottom, picture, 0, 0, SRCCOPY);
    SelectObject(picture, previous);
    DeleteObject(bitmap);
    DeleteDC(picture);
    EndPaint(button.window, &paint);
}

void Redraw(const SkinButton& button) {
    InvalidateRect(button.window, nullptr, FALSE);
}

HWND TooltipOf(HWND panel, bool create) {
    HWND tooltip = static_cast<HWND>(GetPropA(panel, TooltipProperty));
    if (tooltip == nullptr && create) {
        tooltip =
            CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, panel, nullptr, nullptr, nullptr);
        if (tooltip != nullptr) {
            SetPropA(panel, TooltipProperty, tooltip);
            SendMessageA(tooltip, TTM_ACTIVATE, !menusOpen, 0);
        }
    }
    return tooltip;
}

TTTOOLINFOA ToolOf(const SkinButton& button, const char* text) {
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = button.panel;
    tool.uId = reinterpret_cast<UINT_PTR>(button.window);
    tool.lpszText = const_cast<char*>(text);
    return tool;
}

// What assistive software reads: a push button named by its tooltip, focused where the panel
// shows its keyboard focus (the panel itself holds the system's focus and moves it by the keys).
AccessibleFacts FactsOf(HWND window) {
    const SkinButton* button = ButtonOf(window);
    if (button == nullptr) {
        return {};
    }
    AccessibleFacts facts{button->name, ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE};
    if (button->grayed) {
        facts.state |= STATE_SYSTEM_UNAVAILABLE;
    }
    if (button->look == SkinLookFocused) {
        facts.state |= STATE_SYSTEM_FOCUSED;
    }
    return facts;
}

void Click(const SkinButton& button) {
    SendMessageA(button.panel, WM_COMMAND, MAKEWPARAM(button.id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button.window));
}

// Gives the child its own procedure back and forgets the button.
void Detach(SkinButton* button) {
    if (HWND tooltip = TooltipOf(button->panel, false)) {
        TTTOOLINFOA tool = ToolOf(*button, nullptr);
        SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SetWindowLongPtrA(button->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(button->previous));
    RemovePropA(button->window, ButtonProperty);
    InvalidateRect(button->window, nullptr, TRUE);
    delete button;
}

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SkinButton* button = ButtonOf(window);
    if (button == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_NCHITTEST:
        return HTCLIENT; // the placeholder is a static, which would let the pointer through
    case WM_ERASEBKGND:
        return 1;
    case WM_PRINTCLIENT:
        // Drawn into its panel's paint, as it looks now.
        PaintInto(*button, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PAINT:
        Paint(*button);
        return 0;
    case WM_MOUSEMOVE:
        if (!button->hover) {
            button->hover = true;
            TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
            Redraw(*button);
        }
        return 0;
    case WM_MOUSELEAVE:
        button->hover = false;
        Redraw(*button);
        return 0;
    case WM_LBUTTONDOWN:
        button->mouseDown = true;
        button->hover = true;
        SetCapture(window);
        Redraw(*button);
        return 0;
    case WM_LBUTTONUP: {
        if (!button->mouseDown) {
            return 0;
        }
        button->mouseDown = false;
        ReleaseCapture();
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT client;
        GetClientRect(window, &client);
        button->hover = PtInRect(&client, point) != FALSE;
        Redraw(*button);
        if (button->hover) {
            Click(*button);
        }
        return 0;
    }
    case WM_RBUTTONDOWN: {
        // The panel offers its context menu for the button under the pointer.
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        MapWindowPoints(window, button->panel, &point, 1);
        SendMessageA(button->panel, WM_RBUTTONDOWN, wParam, MAKELPARAM(point.x, point.y));
        return 0;
    }
    case WM_CAPTURECHANGED:
        button->mouseDown = false;
        Redraw(*button);
        return 0;
    case WM_ENABLE:
        Redraw(*button);
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerAccessibleObject(window, wParam, lParam, &FactsOf)) {
            return answer;
        }
        return CallWindowProcA(button->previous, window, message, wParam, lParam);
    case WM_NCDESTROY: {
        WNDPROC previous = button->previous;
        Detach(button);
        return CallWindowProcA(previous, window, message, wParam, lParam);
    }
    default:
        return CallWindowProcA(button->previous, window, message, wParam, lParam);
    }
}

} // namespace

bool CreateSkinButton(const ButtonDescriptor& descriptor) {
    HWND panel = reinterpret_cast<HWND>(static_cast<UINT_PTR>(descriptor.window));
    if (!IsWindow(panel)) {
        return false;
    }
    // The panel lays out a placeholder child for each button; the skin takes it over.
    HWND window = GetDlgItem(panel, static_cast<int>(descriptor.commandId));
    if (window == nullptr) {
        return false;
    }
    if (SkinButton* existing = ButtonOf(window)) {
        Detach(existing);
    }
    auto button = new SkinButton{window,
                                 panel,
                                 descriptor.commandId,
                                 reinterpret_cast<HICON>(static_cast<UINT_PTR>(descriptor.icon)),
                                 descriptor.grayState == ButtonGrayed,
                                 false,
                                 false,
                                 SkinLookNormal,
                                 nullptr,
                                 {}};
    SetPropA(window, ButtonProperty, button);
    if (std::find(panels.begin(), panels.end(), panel) == panels.end()) {
        panels.push_back(panel);
    }
    button->previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonProc)));
    const char* text = reinterpret_cast<const char*>(static_cast<UINT_PTR>(descriptor.tooltip));
    if (text != nullptr && text[0] != '\0') {
        button->name = text;
        if (HWND tooltip = TooltipOf(panel, true)) {
            TTTOOLINFOA tool = ToolOf(*button, text);
            SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    Redraw(*button);
    return true;
}

void RemoveSkinButtons(HWND panel, UINT id) {
    std::vector<SkinButton*> found;
    for (HWND child = GetWindow(panel, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        SkinButton* button = ButtonOf(child);
        if (button != nullptr && (id == AllSkinButtons || button->id == id)) {
            found.push_back(button);
        }
    }
    for (SkinButton* button : found) {
        Detach(button);
    }
    if (id == AllSkinButtons) {
        if (HWND tooltip = TooltipOf(panel, false)) {
            RemovePropA(panel, TooltipProperty);
            DestroyWindow(tooltip);
        }
        panels.erase(std::remove(panels.begin(), panels.end(), panel), panels.end());
    }
}

bool SetSkinButtonLook(HWND panel, UINT id, UINT look) {
    HWND window = GetDlgItem(panel, static_cast<int>(id));
    SkinButton* button = window != nullptr ? ButtonOf(window) : nullptr;
    if (button == nullptr) {
        return false;
    }
    button->look = look;
    Redraw(*button);
    UpdateWindow(window);
    return true;
}

void SetMenusOpen(bool open) {
    menusOpen = open;
    for (HWND panel : panels) {
        if (!IsWindow(panel)) {
            continue;
        }
        if (HWND tooltip = TooltipOf(panel, false)) {
            SendMessageA(tooltip, TTM_ACTIVATE, !open, 0);
        }
        // A button under the pointer changes its look now, not at the next pointer move.
        for (HWND child = GetWindow(panel, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (SkinButton* button = ButtonOf(child)) {
                Redraw(*button);
            }
        }
    }
}
