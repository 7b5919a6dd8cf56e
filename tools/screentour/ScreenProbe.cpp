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
#include <string>
#include <vector>

using namespace std::string_literals;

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

// A text value of the fonts' registry, as GDI reads it: from the native view, also in a 32-bit
// program on 64-bit Windows. REG_MULTI_SZ keeps its inner terminators.
std::wstring FontRegistryValue(const wchar_t* key, const std::wstring& name, DWORD wantedType) {
    std::wstring value;
    HKEY opened = nullptr;
    const std::wstring path = std::wstring(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\") + key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &opened) !=
        ERROR_SUCCESS)
        return value;
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(opened, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == wantedType) {
        value.resize(size / sizeof(wchar_t) + 1);
        if (RegQueryValueExW(opened, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()),
                             &size) == ERROR_SUCCESS)
            value.resize(size / sizeof(wchar_t));
        else
            value.clear();
    }
    RegCloseKey(opened);
    return value;
}

std::wstring Trimmed(std::wstring text) {
    text.erase(0, text.find_first_not_of(L' '));
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
}

// The faces the system links to a font for the characters it lacks, in their order: the link list
// (entries "FILE,FACE[,scaling]") of the face the font really is, after its substitution.
std::vector<std::wstring> LinkedFaces(const std::wstring& face) {
    std::wstring substitute = FontRegistryValue(L"FontSubstitutes", face, REG_SZ);
    substitute = Trimmed(substitute.substr(0, substitute.find_first_of(L",\0"s)));
    const std::wstring list =
        FontRegistryValue(L"FontLink\\SystemLink", substitute.empty() ? face : substitute, REG_MULTI_SZ);
    std::vector<std::wstring> faces;
    for (size_t at = 0; at < list.size() && list[at];) {
        const size_t end = std::min(list.find(L'\0', at), list.size());
        const std::wstring entry = list.substr(at, end - at);
        at = end + 1;
        const size_t comma = entry.find(L',');
        if (comma == std::wstring::npos)
            continue; // a file alone names no face to ask for
        const std::wstring linked = Trimmed(entry.substr(comma + 1, entry.find(L',', comma + 1) - comma - 1));
        if (!linked.empty())
            faces.push_back(linked);
    }
    return faces;
}

// A font as the control selected it, made again in this process from its description.
class RealFont {
  public:
    explicit RealFont(const LOGFONTW& description) : m_description(description) {
        m_font = CreateFontIndirectW(&description);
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

    // The face the system gave for the description.
    std::wstring RealizedFace() const {
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(m_dc, LF_FACESIZE, face);
        return face;
    }

    int Width(const std::wstring& text) const {
        SIZE size = {};
        GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    int Width(const std::vector<WORD>& glyphs) const {
        SIZE size = {};
        GetTextExtentPointI(m_dc, const_cast<WORD*>(glyphs.data()), static_cast<int>(glyphs.size()), &size);
        return size.cx;
    }

    // The characters of a text drawn as glyph indices, as far as the font's character map names
    // them (a shaped form it does not map reads as U+FFFD).
    std::wstring Characters(const std::vector<WORD>& glyphs) const {
        if (m_characters.empty())
            MapCharacters();
        std::wstring text;
        for (WORD glyph : glyphs) {
            const auto found = m_characters.find(glyph);
            text += found != m_characters.end() ? found->second : L'\xFFFD';
        }
        return text;
    }

    // The characters neither this font nor a font the system links to it for fallback has a glyph
    // for (each once, in text order).
    std::string Missing(const std::wstring& text) {
        std::wstring missing = Lacking(text);
        if (!missing.empty() && !m_linksRead) {
            m_linksRead = true;
            for (const std::wstring& face : LinkedFaces(m_description.lfFaceName)) {
                if (face.size() >= LF_FACESIZE)
                    continue;
                LOGFONTW linked = m_description;
                wcscpy(linked.lfFaceName, face.c_str());
                linked.lfCharSet = DEFAULT_CHARSET;
                auto font = std::make_unique<RealFont>(linked);
                // A face that is not installed gives some other font, which the system would not use.
                if (_wcsicmp(font->RealizedFace().c_str(), face.c_str()) == 0)
                    m_links.push_back(std::move(font));
            }
        }
        for (const auto& link : m_links)
            if (!missing.empty())
                missing = link->Lacking(missing);
        return Utf8(missing.c_str(), static_cast<int>(missing.size()));
    }

  private:
    // The characters of the text this font alone has no glyph for, each once.
    std::wstring Lacking(const std::wstring& text) const {
        std::vector<WORD> glyphs(text.size());
        if (text.empty() || GetGlyphIndicesW(m_dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                             GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
            return {};
        std::wstring lacking;
        for (size_t i = 0; i < text.size(); ++i)
            if (glyphs[i] == 0xFFFF && text[i] >= L' ' && lacking.find(text[i]) == std::wstring::npos)
                lacking += text[i];
        return lacking;
    }

    void MapCharacters() const {
        const DWORD size = GetFontUnicodeRanges(m_dc, nullptr);
        if (size < sizeof(GLYPHSET))
            return;
        std::vector<BYTE> bits(size);
        auto* set = reinterpret_cast<GLYPHSET*>(bits.data());
        GetFontUnicodeRanges(m_dc, set);
        for (DWORD r = 0; r < set->cRanges; ++r) {
            std::wstring run;
            for (USHORT i = 0; i < set->ranges[r].cGlyphs; ++i)
                run += static_cast<wchar_t>(set->ranges[r].wcLow + i);
            std::vector<WORD> glyphs(run.size());
            if (run.empty() || GetGlyphIndicesW(m_dc, run.c_str(), static_cast<int>(run.size()),
                                                glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
                continue;
            for (size_t i = 0; i < run.size(); ++i)
                if (glyphs[i] != 0xFFFF)
                    m_characters.emplace(glyphs[i], run[i]); // the first character of a glyph names it
        }
    }

    LOGFONTW m_description;
    HFONT m_font = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
    TEXTMETRICW m_metrics = {};
    std::string m_face;
    bool m_linksRead = false;
    std::vector<std::unique_ptr<RealFont>> m_links;
    mutable std::map<WORD, wchar_t> m_characters;
};

// The state of the recording device context that decides where a text lands.
struct DrawState {
    RealFont* font = nullptr;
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
    RealFont* Stock(int object) {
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
        RealFont& font = *m_state.font;
        // Shaped text (Thai, Arabic, Hebrew, ...) is recorded as the font's glyph indices.
        const bool glyphIndices = (t.fOptions & ETO_GLYPH_INDEX) != 0;
        std::vector<WORD> glyphs;
        std::wstring text;
        if (glyphIndices) {
            const auto* first = reinterpret_cast<const WORD*>(base + t.offString);
            glyphs.assign(first, first + t.nChars);
            text = font.Characters(glyphs);
        } else if (ansi) {
            const char* bytes = reinterpret_cast<const char*>(base + t.offString);
            const int length = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(t.nChars), nullptr, 0);
            text.resize(static_cast<size_t>(length));
            MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(t.nChars), text.data(), length);
        } else {
            text.assign(reinterpret_cast<const wchar_t*>(base + t.offString), t.nChars);
        }
        if (text.find_first_not_of(L" \t") == std::wstring::npos)
            return;
        int width = 0;
        if (t.offDx) {
            const INT* dx = reinterpret_cast<const INT*>(base + t.offDx);
            const size_t step = (t.fOptions & ETO_PDY) ? 2 : 1;
            for (size_t i = 0; i < t.nChars; ++i)
                width += dx[i * step];
        } else {
            width = glyphIndices ? font.Width(glyphs) : font.Width(text);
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
        // Glyph 0 is the font's mark for a character it has none for.
        drawn.missing = glyphIndices
                            ? (std::count(glyphs.begin(), glyphs.end(), WORD{0}) ? "\xEF\xBF\xBD" : "")
                            : font.Missing(text);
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
