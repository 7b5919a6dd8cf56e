// screen_probe.dll: runs inside the installer's process, on its user-interface thread (a
// WH_CALLWNDPROC hook the tour sets there). Asked about a screen, it has each visible control draw
// itself into an enhanced metafile (WM_PRINTCLIENT, as the screens compose their first frame) and
// reads back what was drawn: each text with the font it was drawn in, where its characters lie and
// which of them that font has no glyph for, and where bitmaps went. The font is the one the control
// selected itself, so a skinned control's text style counts, not only WM_GETFONT.
#include "tools/screentour/ScreenFindings.h"
#include "tools/screentour/ScreenProbe.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text, int length) {
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

Box Offset(Box b, POINT by) {
    return {b.left + by.x, b.top + by.y, b.right + by.x, b.bottom + by.y};
}

// RECTL of a record: inclusive on every side.
Box InclusiveBox(const RECTL& r) {
    return {r.left, r.top, r.right + 1, r.bottom + 1};
}

Box ExclusiveBox(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

constexpr Box kEverywhere = {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};

// A font as the control selected it, made again in this process from its description.
class RealFont {
  public:
    explicit RealFont(const LOGFONTW& description) : m_font(CreateFontIndirectW(&description)) {
        m_face = Utf8(description.lfFaceName, static_cast<int>(wcsnlen(description.lfFaceName, LF_FACESIZE)));
        m_dc = CreateCompatibleDC(nullptr);
        m_previous = SelectObject(m_dc, m_font ? m_font : GetStockObject(SYSTEM_FONT));
        GetTextMetricsW(m_dc, &m_metrics);
    }
    ~RealFont() {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        if (m_font)
            DeleteObject(m_font);
    }
    RealFont(const RealFont&) = delete;
    RealFont& operator=(const RealFont&) = delete;

    const std::string& Face() const { return m_face; }
    const TEXTMETRICW& Metrics() const { return m_metrics; }

    int Width(const std::wstring& text) const {
        SIZE size = {};
        GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    // The characters this font draws no glyph for (each once, in text order).
    std::string Missing(const std::wstring& text) const {
        std::vector<WORD> glyphs(text.size());
        if (text.empty() || GetGlyphIndicesW(m_dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                             GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
            return {};
        std::wstring missing;
        for (size_t i = 0; i < text.size(); ++i)
            if (glyphs[i] == 0xFFFF && text[i] >= L' ' && missing.find(text[i]) == std::wstring::npos)
                missing += text[i];
        return Utf8(missing.c_str(), static_cast<int>(missing.size()));
    }

  private:
    HFONT m_font = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
    TEXTMETRICW m_metrics = {};
    std::string m_face;
};

// The state of the recording device context that decides where a text lands.
struct DrawState {
    const RealFont* font = nullptr;
    UINT align = TA_LEFT | TA_TOP;
    POINT viewportOrigin = {0, 0}, windowOrigin = {0, 0};
    Box clip = kEverywhere; // device units
};

class Recording {
  public:
    Recording(ControlFacts& control, POINT clientOrigin, Box client)
        : m_control(control), m_origin(clientOrigin), m_client(client) {}

    void Read(const std::vector<BYTE>& bits) {
        m_state.font = Stock(SYSTEM_FONT);
        for (size_t at = 0; at + sizeof(EMR) <= bits.size();) {
            const auto* record = reinterpret_cast<const EMR*>(bits.data() + at);
            if (record->nSize < sizeof(EMR) || at + record->nSize > bits.size())
                break;
            Record(record);
            at += record->nSize;
        }
    }

  private:
    const RealFont* Stock(int object) {
        auto& font = m_stock[object];
        if (!font) {
            LOGFONTW description = {};
            GetObjectW(GetStockObject(object), sizeof description, &description);
            font = std::make_unique<RealFont>(description);
        }
        return font.get();
    }

    POINT Device(POINTL logical) const {
        return {logical.x - m_state.windowOrigin.x + m_state.viewportOrigin.x,
                logical.y - m_state.windowOrigin.y + m_state.viewportOrigin.y};
    }

    Box DeviceBox(const RECTL& logical) const {
        const POINT a = Device({logical.left, logical.top}), b = Device({logical.right, logical.bottom});
        return {a.x, a.y, b.x, b.y};
    }

    void Record(const EMR* record) {
        switch (record->iType) {
        case EMR_EXTCREATEFONTINDIRECTW: {
            const auto* r = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
            m_fonts[r->ihFont] = std::make_unique<RealFont>(r->elfw.elfLogFont);
            break;
        }
        case EMR_SELECTOBJECT: {
            const DWORD object = reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject;
            if (object & ENHMETA_STOCK_OBJECT) {
                const int stock = static_cast<int>(object & ~ENHMETA_STOCK_OBJECT);
                if (stock >= OEM_FIXED_FONT && stock <= DEFAULT_GUI_FONT && stock != 9)
                    m_state.font = Stock(stock);
            } else if (auto found = m_fonts.find(object); found != m_fonts.end()) {
                m_state.font = found->second.get();
            }
            break;
        }
        case EMR_SETTEXTALIGN:
            m_state.align = reinterpret_cast<const EMRSETTEXTALIGN*>(record)->iMode;
            break;
        case EMR_SETVIEWPORTORGEX: {
            const POINTL p = reinterpret_cast<const EMRSETVIEWPORTORGEX*>(record)->ptlOrigin;
            m_state.viewportOrigin = {p.x, p.y};
            break;
        }
        case EMR_SETWINDOWORGEX: {
            const POINTL p = reinterpret_cast<const EMRSETWINDOWORGEX*>(record)->ptlOrigin;
            m_state.windowOrigin = {p.x, p.y};
            break;
        }
        case EMR_INTERSECTCLIPRECT:
            m_state.clip = Intersection(
                m_state.clip, DeviceBox(reinterpret_cast<const EMRINTERSECTCLIPRECT*>(record)->rclClip));
            break;
        case EMR_EXTSELECTCLIPRGN: {
            const auto* r = reinterpret_cast<const EMREXTSELECTCLIPRGN*>(record);
            Box region = kEverywhere;
            if (r->cbRgnData >= sizeof(RGNDATAHEADER))
                region = ExclusiveBox(reinterpret_cast<const RGNDATAHEADER*>(r->RgnData)->rcBound);
            if (r->iMode == RGN_COPY)
                m_state.clip = region;
            else if (r->iMode == RGN_AND)
                m_state.clip = Intersection(m_state.clip, region);
            break;
        }
        case EMR_SAVEDC:
            m_saved.push_back(m_state);
            break;
        case EMR_RESTOREDC: {
            const int relative = reinterpret_cast<const EMRRESTOREDC*>(record)->iRelative;
            if (relative < 0 && static_cast<size_t>(-relative) <= m_saved.size()) {
                m_saved.resize(m_saved.size() - static_cast<size_t>(-relative - 1));
                m_state = m_saved.back();
                m_saved.pop_back();
            }
            break;
        }
        case EMR_EXTTEXTOUTW:
        case EMR_EXTTEXTOUTA:
            Text(reinterpret_cast<const EMREXTTEXTOUTW*>(record), record->iType == EMR_EXTTEXTOUTA);
            break;
        case EMR_BITBLT:
        case EMR_STRETCHBLT:
            // Without a source bitmap it is a fill (PatBlt), not a picture.
            if (reinterpret_cast<const EMRBITBLT*>(record)->cbBmiSrc == 0)
                break;
            [[fallthrough]];
        case EMR_STRETCHDIBITS:
        case EMR_SETDIBITSTODEVICE:
        case EMR_ALPHABLEND:
        case EMR_TRANSPARENTBLT:
        case EMR_MASKBLT:
        case EMR_PLGBLT: {
            // Every one of these records begins with its bounds in device units.
            const RECTL& bounds = reinterpret_cast<const EMRBITBLT*>(record)->rclBounds;
            const Box drawn = Intersection(Intersection(InclusiveBox(bounds), m_state.clip), m_client);
            if (!IsEmpty(drawn))
                m_control.pictures.push_back(Offset(drawn, m_origin));
            break;
        }
        }
    }

    void Text(const EMREXTTEXTOUTW* record, bool ansi) {
        const EMRTEXT& t = record->emrtext;
        if (t.nChars == 0 || !m_state.font)
            return;
        const BYTE* base = reinterpret_cast<const BYTE*>(record);
        std::wstring text;
        if (ansi) {
            const char* bytes = reinterpret_cast<const char*>(base + t.offString);
            const int length = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(t.nChars), nullptr, 0);
            text.resize(static_cast<size_t>(length));
            MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(t.nChars), text.data(), length);
        } else {
            text.assign(reinterpret_cast<const wchar_t*>(base + t.offString), t.nChars);
        }
        if (text.find_first_not_of(L" \t") == std::wstring::npos)
            return;
        const RealFont& font = *m_state.font;
        int width = 0;
        if (t.offDx) {
            const INT* dx = reinterpret_cast<const INT*>(base + t.offDx);
            const size_t step = (t.fOptions & ETO_PDY) ? 2 : 1;
            for (size_t i = 0; i < t.nChars; ++i)
                width += dx[i * step];
        } else {
            width = font.Width(text);
        }
        const int height = font.Metrics().tmHeight;
        const POINT at = Device(t.ptlReference);
        int left = at.x, top = at.y;
        switch (m_state.align & (TA_LEFT | TA_CENTER | TA_RIGHT)) {
        case TA_CENTER:
            left -= width / 2;
            break;
        case TA_RIGHT:
            left -= width;
            break;
        }
        if ((m_state.align & TA_BASELINE) == TA_BASELINE)
            top -= font.Metrics().tmAscent;
        else if (m_state.align & TA_BOTTOM)
            top -= height;
        Box visible = Intersection(m_client, m_state.clip);
        if (t.fOptions & ETO_CLIPPED)
            visible = Intersection(visible, DeviceBox(t.rcl));
        DrawnText drawn;
        drawn.text = Utf8(text.c_str(), static_cast<int>(text.size()));
        drawn.face = font.Face();
        drawn.missing = font.Missing(text);
        drawn.box = Offset({left, top, left + width, top + height}, m_origin);
        drawn.visible = Offset(visible, m_origin);
        m_control.texts.push_back(drawn);
    }

    ControlFacts& m_control;
    POINT m_origin;
    Box m_client;
    DrawState m_state;
    std::vector<DrawState> m_saved;
    std::map<DWORD, std::unique_ptr<RealFont>> m_fonts;
    std::map<int, std::unique_ptr<RealFont>> m_stock;
};

bool PaintsItsOwnBackground(HWND control, const std::string& kind) {
    const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    if (lstrcmpiA(kind.c_str(), "Static") == 0)
        return (style & SS_TYPEMASK) != SS_OWNERDRAW;
    if (lstrcmpiA(kind.c_str(), "Button") == 0)
        return (style & BS_TYPEMASK) != BS_OWNERDRAW;
    return true;
}

Box ScreenBox(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// What the control draws in its client area, as an enhanced metafile's records.
std::vector<BYTE> Drawing(HWND control) {
    HDC reference = GetDC(control);
    HDC recorder = CreateEnhMetaFileW(reference, nullptr, nullptr, nullptr);
    ReleaseDC(control, reference);
    if (!recorder)
        return {};
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(recorder), PRF_CLIENT);
    HENHMETAFILE picture = CloseEnhMetaFile(recorder);
    std::vector<BYTE> bits(GetEnhMetaFileBits(picture, 0, nullptr));
    GetEnhMetaFileBits(picture, static_cast<UINT>(bits.size()), bits.data());
    DeleteEnhMetaFile(picture);
    return bits;
}

// The lines a label or button leaves out because they do not fit below the others (DrawText stops
// after the first line that reaches past the bottom): what it draws when it is taller, beyond what
// it draws now. Resized for the moment without a repaint, so the screen does not change.
std::string LinesLeftOut(HWND control, const ControlFacts& shown, POINT origin) {
    RECT place;
    GetWindowRect(control, &place);
    const int width = place.right - place.left, height = place.bottom - place.top;
    constexpr UINT kQuietly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    SetWindowPos(control, nullptr, 0, 0, width, height * 4 + 200, kQuietly);
    RECT client;
    GetClientRect(control, &client);
    ControlFacts tall;
    Recording(tall, origin, ScreenBox(client)).Read(Drawing(control));
    SetWindowPos(control, nullptr, 0, 0, width, height, kQuietly);
    if (tall.texts.size() <= shown.texts.size())
        return {};
    std::string more;
    for (size_t i = 0; i < tall.texts.size(); ++i) {
        if (i < shown.texts.size()) {
            if (tall.texts[i].text != shown.texts[i].text)
                return {}; // laid out otherwise, not longer
            continue;
        }
        more += (more.empty() ? "" : " ") + tall.texts[i].text;
    }
    return more;
}

ControlFacts Examine(HWND control) {
    ControlFacts facts;
    facts.id = GetDlgCtrlID(control);
    char kind[64] = {};
    GetClassNameA(control, kind, sizeof kind);
    facts.kind = kind;
    facts.transparent = !PaintsItsOwnBackground(control, facts.kind);
    RECT place;
    GetWindowRect(control, &place);
    facts.place = ScreenBox(place);
    RECT client;
    GetClientRect(control, &client);
    POINT origin = {0, 0};
    ClientToScreen(control, &origin);
    Recording(facts, origin, ScreenBox(client)).Read(Drawing(control));
    // Lists scroll: only labels and buttons must show all of their text.
    const bool showsAll = lstrcmpiA(kind, "Static") == 0 || lstrcmpiA(kind, "Button") == 0;
    if (showsAll && !facts.texts.empty())
        facts.leftOut = LinesLeftOut(control, facts, origin);
    return facts;
}

ScreenFacts ExamineScreen(HWND window) {
    ScreenFacts facts;
    RECT r;
    GetWindowRect(window, &r);
    facts.window = ScreenBox(r);
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    facts.client = ScreenBox(r);
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    facts.display = {x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    // From the top of the z-order down.
    for (HWND control = GetWindow(window, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
        if (IsWindowVisible(control))
            facts.controls.push_back(Examine(control));
    return facts;
}

void Report(HWND window, DWORD tourProcessId) {
    HANDLE block = OpenFileMappingA(FILE_MAP_WRITE, FALSE, ProbeBlockName(tourProcessId).c_str());
    if (!block)
        return;
    if (void* view = MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, kProbeBlockSize)) {
        const std::string text = ScreenFactsText(ExamineScreen(window));
        const DWORD length =
            static_cast<DWORD>(std::min<size_t>(text.size(), kProbeBlockSize - sizeof(DWORD)));
        std::memcpy(static_cast<BYTE*>(view) + sizeof(DWORD), text.data(), length);
        std::memcpy(view, &length, sizeof length);
        UnmapViewOfFile(view);
    }
    CloseHandle(block);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ScreenProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probe = RegisterWindowMessageA(kProbeMessage);
    if (code == HC_ACTION) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (message->message == probe)
            Report(message->hwnd, static_cast<DWORD>(message->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
