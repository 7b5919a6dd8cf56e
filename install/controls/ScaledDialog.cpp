#include "install/controls/ScaledDialog.h"

#include "framework/WinApp.h"
#include "install/controls/StyleFonts.h"
#include "install/controls/ToolTips.h"
#include "install/controls/WindowDpi.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr UINT kDpiChangedMessage = 0x02E0;       // WM_DPICHANGED, Windows 8.1 and later
constexpr UINT kGetDpiScaledSizeMessage = 0x02E4; // WM_GETDPISCALEDSIZE, Windows 10 1703 and later

DialogTemplateLayout TemplateOf(UINT templateId) {
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return ReadDialogTemplate(static_cast<const uint8_t*>(data), SizeofResource(module, resource));
}

struct LetterMetrics {
    int extent = 0;  // of the 52 Latin letters as one string
    int average = 0; // the font's average character width
    int height = 0;
};

LetterMetrics MeasureLetters(const LOGFONTA& look) {
    LetterMetrics width;
    const HFONT font = StyleFont(look);
    HDC screen = font ? GetDC(nullptr) : nullptr;
    HGDIOBJ previous = screen ? SelectObject(screen, font) : nullptr;
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    TEXTMETRICA metrics{};
    if (screen && GetTextExtentPoint32A(screen, kLetters, 52, &extent) && GetTextMetricsA(screen, &metrics))
        width = LetterMetrics{extent.cx, metrics.tmAveCharWidth, metrics.tmHeight};
    if (screen) {
        SelectObject(screen, previous);
        ReleaseDC(nullptr, screen);
    }
    return width;
}

// The base units of the font as the dialog manager measures them.
DialogBaseUnits MeasureBaseUnits(const LOGFONTA& look) {
    const LetterMetrics letters = MeasureLetters(look);
    return letters.extent > 0 ? BaseUnitsOfFont(letters.extent, letters.height) : DialogBaseUnits{};
}

int WindowHeight(HWND window) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

// A combo box sizes its selection field and its items by its font, whose height does not grow
// exactly with the scale, and draws a border that does not grow at all: the items take their
// height with the 100 % font times the scale, and the field what makes the whole box span its
// 100 % edges times the scale (top100 is its 100 % top), so that a box that ends where the screen
// ends still does.
void SetComboBoxFont(HWND combo, HFONT font100, HFONT scaled, int dpi, int top100) {
    ::SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font100), FALSE);
    const int field = static_cast<int>(::SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    const int item = static_cast<int>(::SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    const int height100 = WindowHeight(combo);
    ::SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(scaled), FALSE);
    if (item > 0)
        ::SendMessageA(combo, CB_SETITEMHEIGHT, 0, ScaleLength(item, dpi));
    if (field <= 0)
        return;
    ::SendMessageA(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), ScaleLength(field, dpi));
    const int border = WindowHeight(combo) - ScaleLength(field, dpi);
    const int height = ScaleLength(top100 + height100, dpi) - ScaleLength(top100, dpi);
    ::SendMessageA(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height - border);
}

RECT ToRect(const PixelRect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

BEGIN_MESSAGE_MAP(ScaledDialog, CDialog)
ON_MESSAGE(kDpiChangedMessage, OnDpiChanged)
ON_MESSAGE(kGetDpiScaledSizeMessage, OnGetDpiScaledSize)
END_MESSAGE_MAP()

ScaledDialog::ScaledDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

BOOL ScaledDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    KeepDialogManagerFromRescaling(m_hWnd);
    m_dialogFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (!m_dialogFont || !GetObjectA(m_dialogFont, sizeof m_font, &m_font))
        return TRUE;
    m_template = TemplateOf(m_templateId);
    if (!m_template.valid || !m_template.hasFont)
        return TRUE; // the dialog manager's layout stands
    const bool managerAt100 = m_font.lfHeight == FontHeightAt96(m_template.font.pointSize);
    m_font.lfHeight = FontHeightAt96(m_template.font.pointSize);
    m_font.lfWidth = 0;
    m_units100 = MeasureBaseUnits(m_font);
    if (m_units100.x <= 0 || m_units100.y <= 0)
        return TRUE;

    // The largest scale up to the monitor's at which the window fits the monitor's work area.
    const int monitorDpi = static_cast<int>(WindowDpi(m_hWnd));
    const PixelRect client100 = ClientSize100();
    RECT frame{0, 0, 0, 0};
    AdjustFrameForDpi(frame, static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)),
                      static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE)), static_cast<UINT>(monitorDpi));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const int dpi = FittingDpi(monitorDpi, client100.right, client100.bottom, frame.right - frame.left,
                               frame.bottom - frame.top, monitor.rcWork.right - monitor.rcWork.left,
                               monitor.rcWork.bottom - monitor.rcWork.top);
    if (dpi == 96 && managerAt100)
        return TRUE;
    m_layoutDpi = 96; // the controls stand where the dialog manager put them
    LayOut(dpi, nullptr);
    return TRUE;
}

PixelRect ScaledDialog::ClientSize100() const {
    const PixelRect whole = DialogUnitsToPixels({0, 0, m_template.place.cx, m_template.place.cy}, m_units100);
    return whole;
}

LRESULT ScaledDialog::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    if (m_units100.x <= 0)
        return Default();
    LayOut(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
    ScaleToolTips(m_hWnd);
    OnScaleChanged();
    return 0;
}

LRESULT ScaledDialog::OnGetDpiScaledSize(WPARAM wParam, LPARAM lParam) {
    const int dpi = static_cast<int>(wParam);
    if (m_units100.x <= 0 || dpi <= 0 || !lParam)
        return Default(); // the system's linear guess
    *reinterpret_cast<SIZE*>(lParam) = WindowSizeAt(dpi);
    return TRUE;
}

SIZE ScaledDialog::WindowSizeAt(int dpi) const {
    const PixelRect client100 = ClientSize100();
    RECT window{0, 0, ScaleLength(client100.right, dpi), ScaleLength(client100.bottom, dpi)};
    AdjustFrameForDpi(window, static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)),
                      static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE)), static_cast<UINT>(dpi));
    return SIZE{window.right - window.left, window.bottom - window.top};
}

void ScaledDialog::LayOut(int dpi, const RECT* suggested) {
    // One walk over the children for both: each step of a walk asks the window manager.
    const std::vector<HWND> children = Children();
    const std::map<HWND, PixelRect> places100 = TemplatePlaces100(children);
    SetScaledFont(dpi, children, places100);
    PlaceControls(dpi, children, places100);
    m_layoutDpi = dpi;

    const SIZE size = WindowSizeAt(dpi);
    const int width = size.cx;
    const int height = size.cy;
    RECT now;
    GetWindowRect(&now);
    POINT place{suggested ? suggested->left : now.left, suggested ? suggested->top : now.top};
    // A window that grew keeps inside its monitor's work area where it can.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        place.x = std::max(monitor.rcWork.left, std::min(place.x, monitor.rcWork.right - width));
        place.y = std::max(monitor.rcWork.top, std::min(place.y, monitor.rcWork.bottom - height));
    }
    SetWindowPos(m_hWnd, nullptr, place.x, place.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void ScaledDialog::SetScaledFont(int dpi, const std::vector<HWND>& children,
                                 const std::map<HWND, PixelRect>& places100) {
    HFONT scaled = StyleFont(ScaledLook(m_font, dpi));
    for (HWND child : children) {
        const HFONT current = reinterpret_cast<HFONT>(::SendMessageA(child, WM_GETFONT, 0, 0));
        if (!current || (current != m_dialogFont && current != m_scaledFont))
            continue;
        char className[16] = {};
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "ComboBox") == 0) {
            const auto place = places100.find(child);
            SetComboBoxFont(child, StyleFont(m_font), scaled, dpi,
                            place != places100.end()
                                ? place->second.top
                                : MulDivRounded(PlaceInDialog(child).top, 96, m_layoutDpi));
        } else {
            ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(scaled), FALSE);
        }
    }
    m_scaledFont = scaled;
}

std::vector<HWND> ScaledDialog::Children() const {
    std::vector<HWND> children;
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::map<HWND, PixelRect> ScaledDialog::TemplatePlaces100(const std::vector<HWND>& children) const {
    // The n-th control of an id in the template is the n-th child of that id in creation order.
    std::map<uint32_t, std::vector<const DialogTemplateItem*>> byId;
    for (const DialogTemplateItem& item : m_template.items)
        byId[item.id].push_back(&item);
    std::map<uint32_t, size_t> seen;
    std::map<HWND, PixelRect> places;
    for (HWND child : children) {
        const uint32_t id = static_cast<uint32_t>(GetWindowLongA(child, GWL_ID));
        const auto items = byId.find(id);
        if (items != byId.end() && seen[id] < items->second.size())
            places[child] = DialogUnitsToPixels(items->second[seen[id]++]->place, m_units100);
    }
    return places;
}

RECT ScaledDialog::PlaceInDialog(HWND child) const {
    RECT place;
    ::GetWindowRect(child, &place);
    MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void ScaledDialog::PlaceControls(int dpi, const std::vector<HWND>& children,
                                 const std::map<HWND, PixelRect>& places100) {
    HDWP moves = BeginDeferWindowPos(static_cast<int>(children.size()));
    for (HWND child : children) {
        const auto place100 = places100.find(child);
        RECT place;
        if (place100 != places100.end()) {
            place = ToRect(ScaleRect(place100->second, dpi));
        } else {
            // Placed by the screen at the old scale: the same place at the new one.
            place = PlaceInDialog(child);
            place = RECT{
                MulDivRounded(place.left, dpi, m_layoutDpi), MulDivRounded(place.top, dpi, m_layoutDpi),
                MulDivRounded(place.right, dpi, m_layoutDpi), MulDivRounded(place.bottom, dpi, m_layoutDpi)};
        }
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (moves)
            moves = DeferWindowPos(moves, child, nullptr, place.left, place.top, place.right - place.left,
                                   place.bottom - place.top, flags);
        else
            SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, flags);
    }
    if (moves)
        EndDeferWindowPos(moves);
}

int LayoutDpiOf(HWND window) {
    for (HWND at = window; at; at = GetParent(at))
        if (const auto* dialog = dynamic_cast<const ScaledDialog*>(CWnd::FromHandlePermanent(at)))
            return dialog->LayoutDpi();
    return 96;
}

int ScaledPixels(HWND window, int pixels) {
    return ScaleLength(pixels, LayoutDpiOf(window));
}

namespace {

// Glyph advances are whole pixels at every size, so a font's letters at the scaled height can run
// wider than its 100 % letters times the scale (a monospaced face's 6-pixel letters at 12 pixels
// are 8 at 15), and a text that fits its label at 100 % would wrap there. Such a font is given the
// widest average character width at which its letters run no wider than that; 0 (the face's own
// width) otherwise.
LONG WidthThatKeepsLettersScaled(const LOGFONTA& look, const LOGFONTA& scaled, int dpi) {
    const int target = ScaleLength(MeasureLetters(look).extent, dpi);
    const LetterMetrics natural = MeasureLetters(scaled);
    if (target <= 0 || natural.extent <= target || natural.average <= 0)
        return 0;
    LOGFONTA narrowed = scaled;
    narrowed.lfWidth = std::max(1, natural.average * target / natural.extent);
    while (narrowed.lfWidth > 1 && MeasureLetters(narrowed).extent > target)
        --narrowed.lfWidth;
    return narrowed.lfWidth;
}

} // namespace

LOGFONTA ScaledLook(const LOGFONTA& look, int dpi) {
    LOGFONTA scaled = look;
    scaled.lfHeight = ScaleLength(look.lfHeight, dpi);
    scaled.lfWidth = ScaleLength(look.lfWidth, dpi);
    if (dpi == 96 || look.lfWidth != 0)
        return scaled;
    // Measured once per look and scale: looks are asked for at every paint.
    static std::map<std::pair<std::string, int>, LONG> widths;
    const auto key = std::make_pair(LookKey(look), dpi);
    auto found = widths.find(key);
    if (found == widths.end())
        found = widths.emplace(key, WidthThatKeepsLettersScaled(look, scaled, dpi)).first;
    scaled.lfWidth = found->second;
    return scaled;
}
