// The screen probe set on windows of this process: what it reads of texts drawn as glyph indices
// and of characters that the system draws from a linked font, and that it still reaches a window
// whose thread has the id of an ended one.
#include "tools/screentour/ScreenProbeClient.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// What the probed control draws when asked to print itself.
struct Drawing {
    const wchar_t* face;
    const wchar_t* text;
    bool asGlyphIndices; // as a shaping engine draws it: with their advances, a missing character as glyph 0
};

LRESULT CALLBACK DrawingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PRINTCLIENT)
        return DefWindowProcW(window, message, wParam, lParam);
    const auto* drawing = reinterpret_cast<const Drawing*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    HDC dc = reinterpret_cast<HDC>(wParam);
    LOGFONTW description = {};
    description.lfHeight = -12;
    wcscpy(description.lfFaceName, drawing->face);
    HFONT font = CreateFontIndirectW(&description);
    HGDIOBJ previous = SelectObject(dc, font);
    const std::wstring text = drawing->text;
    if (drawing->asGlyphIndices) {
        std::vector<WORD> glyphs(text.size());
        GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        for (WORD& glyph : glyphs)
            if (glyph == 0xFFFF)
                glyph = 0;
        std::vector<INT> advances(glyphs.size());
        for (size_t i = 0; i < glyphs.size(); ++i) {
            SIZE size = {};
            GetTextExtentPointI(dc, &glyphs[i], 1, &size);
            advances[i] = size.cx;
        }
        ExtTextOutW(dc, 2, 2, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<const wchar_t*>(glyphs.data()),
                    static_cast<UINT>(glyphs.size()), advances.data());
    } else {
        ExtTextOutW(dc, 2, 2, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }
    SelectObject(dc, previous);
    DeleteObject(font);
    return 0;
}

// A screen with one control that draws the drawing, on a thread of its own; with wantedThread, only
// when the new thread gets that id (otherwise the thread ends at once and there is no window).
class ProbedScreen {
  public:
    explicit ProbedScreen(const Drawing& drawing, DWORD wantedThread = 0)
        : m_drawing(drawing), m_wanted(wantedThread), m_ready(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        m_thread = CreateThread(nullptr, 0, &ProbedScreen::Run, this, 0, &m_threadId);
        WaitForSingleObject(m_ready, 10000);
    }
    ~ProbedScreen() {
        if (m_screen)
            PostMessageW(m_screen, WM_CLOSE, 0, 0);
        WaitForSingleObject(m_thread, 10000);
        CloseHandle(m_thread);
        CloseHandle(m_ready);
    }
    ProbedScreen(const ProbedScreen&) = delete;
    ProbedScreen& operator=(const ProbedScreen&) = delete;

    HWND Screen() const { return m_screen; }
    DWORD ThreadId() const { return m_threadId; }

  private:
    static DWORD WINAPI Run(void* self) { return static_cast<ProbedScreen*>(self)->Show(); }

    DWORD Show() {
        if (m_wanted && GetCurrentThreadId() != m_wanted) {
            SetEvent(m_ready);
            return 0;
        }
        static const ATOM kind = [] {
            WNDCLASSW c = {};
            c.lpfnWndProc = DrawingProc;
            c.hInstance = GetModuleHandleW(nullptr);
            c.lpszClassName = L"ProbedText";
            return RegisterClassW(&c);
        }();
        (void)kind;
        m_screen = CreateWindowExW(0, L"Static", L"Probed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400,
                                   200, nullptr, nullptr, nullptr, nullptr);
        HWND control = CreateWindowExW(0, L"ProbedText", L"", WS_CHILD | WS_VISIBLE, 10, 10, 360, 40,
                                       m_screen, reinterpret_cast<HMENU>(100), nullptr, nullptr);
        SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_drawing));
        SetEvent(m_ready);
        for (MSG message; IsWindow(m_screen) && GetMessageW(&message, nullptr, 0, 0) > 0;) {
            if (message.hwnd == m_screen && message.message == WM_CLOSE)
                break;
            DispatchMessageW(&message);
        }
        DestroyWindow(m_screen);
        return 0;
    }

    Drawing m_drawing;
    DWORD m_wanted;
    HANDLE m_ready;
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
    HWND m_screen = nullptr;
};

// A value of the system's font registry (a face's link list or its substitute), for as long as it
// lives.
class FontSetting {
  public:
    FontSetting(const wchar_t* key, const wchar_t* face, const std::wstring& value, DWORD type)
        : m_face(face) {
        const std::wstring path = std::wstring(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\") + key;
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY,
                        nullptr, &m_key, nullptr);
        const std::wstring data = type == REG_MULTI_SZ ? value + L'\0' : value;
        RegSetValueExW(m_key, face, 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    }
    ~FontSetting() {
        RegDeleteValueW(m_key, m_face);
        RegCloseKey(m_key);
    }
    FontSetting(const FontSetting&) = delete;
    FontSetting& operator=(const FontSetting&) = delete;

  private:
    const wchar_t* m_face;
    HKEY m_key = nullptr;
};

// What the system is told about a face for the time of a case: whom it links to, what it stands for.
struct FontRegistry {
    const wchar_t* linkedFace = nullptr;
    const wchar_t* link = nullptr;
    const wchar_t* substitute = nullptr; // of the drawing's face
};

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

int WidthIn(const wchar_t* face, const std::wstring& text) {
    LOGFONTW description = {};
    description.lfHeight = -12;
    wcscpy(description.lfFaceName, face);
    HFONT font = CreateFontIndirectW(&description);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
    return size.cx;
}

// The one text the screen's control drew, as the probe reads it, with the font registry so.
std::optional<DrawnText> ReadBack(ScreenProbeClient& probe, const Drawing& drawing,
                                  const FontRegistry& fonts) {
    std::optional<FontSetting> link, substitute;
    if (fonts.link)
        link.emplace(L"FontLink\\SystemLink", fonts.linkedFace ? fonts.linkedFace : drawing.face, fonts.link,
                     REG_MULTI_SZ);
    if (fonts.substitute)
        substitute.emplace(L"FontSubstitutes", drawing.face, fonts.substitute, REG_SZ);
    ProbedScreen screen(drawing);
    const std::optional<ScreenFacts> facts = probe.Read(screen.Screen());
    if (!facts || facts->controls.size() != 1 || facts->controls[0].texts.size() != 1)
        return std::nullopt;
    return facts->controls[0].texts[0];
}

} // namespace

// Each text as the probe reads it back: its characters, the characters no font can draw, and its
// width. Tahoma has Latin letters and no kanji; DejaVu Sans neither, and has no link of its own;
// "Probe Sans" is no face at all.
TEST(ScreenProbe, TextsAreReadAsTheSystemDrawsThem) {
    const wchar_t* const kanji = L"\x65E5\x672C";
    struct Case {
        const char* what;
        Drawing drawing;
        FontRegistry fonts;
        const wchar_t *read, *missing;
    };
    const std::vector<Case> cases = {
        {"characters", {L"Tahoma", L"Hello", false}, {}, L"Hello", L""},
        {"glyph indices", {L"Tahoma", L"Hello", true}, {}, L"Hello", L""},
        {"glyph indices with a missing one",
         {L"Tahoma", L"A\x65E5\x672C", true},
         {},
         L"A\xFFFD\xFFFD",
         L"\xFFFD"},
        {"kanji in a font without them", {L"DejaVu Sans", kanji, false}, {}, kanji, kanji},
        {"kanji from a linked font",
         {L"DejaVu Sans", kanji, false},
         {nullptr, L"IPAG.TTF,IPAGothic"},
         kanji,
         L""},
        // The system links the font a face stands for.
        {"kanji from the link of a substitute",
         {L"Probe Sans", kanji, false},
         {L"DejaVu Sans", L"IPAG.TTF,IPAGothic", L"DejaVu Sans"},
         kanji,
         L""},
        {"a substituted face's own link",
         {L"Probe Sans", kanji, false},
         {nullptr, L"IPAG.TTF,IPAGothic", L"DejaVu Sans"},
         kanji,
         kanji},
    };
    ScreenProbeClient probe;
    for (const Case& c : cases) {
        const std::optional<DrawnText> text = ReadBack(probe, c.drawing, c.fonts);
        ASSERT_TRUE(text) << c.what;
        EXPECT_EQ(text->text, Utf8(c.read)) << c.what;
        EXPECT_EQ(text->missing, Utf8(c.missing)) << c.what;
        if (!*c.missing) {
            EXPECT_EQ(text->box.right - text->box.left, WidthIn(c.drawing.face, c.drawing.text)) << c.what;
        }
    }
}

// On a Japanese system a face that is not installed gives a font with kanji, which the system does
// not link to in its place.
TEST(ScreenProbeJapanese, ALinkToAFaceNotInstalledIsNotFollowed) {
    ASSERT_EQ(GetACP(), 932u);
    const wchar_t* const kanji = L"\x65E5\x672C";
    ScreenProbeClient probe;
    const std::optional<DrawnText> text =
        ReadBack(probe, {L"DejaVu Sans", kanji, false}, {nullptr, L"NOSUCH.TTF,No Such Face"});
    ASSERT_TRUE(text);
    EXPECT_EQ(text->missing, Utf8(kanji));
}

// Thread ids are reused, so the probe's hook must be set again on a new thread with an ended one's
// id; threads are started until one gets it.
TEST(ScreenProbe, AThreadWithTheIdOfAnEndedOneIsProbedToo) {
    ScreenProbeClient probe;
    const Drawing drawing = {L"Tahoma", L"Hello", false};
    DWORD ended = 0;
    {
        ProbedScreen first(drawing);
        ended = first.ThreadId();
        ASSERT_TRUE(probe.Read(first.Screen()));
    }
    for (int tries = 0; tries < 5000; ++tries) {
        ProbedScreen next(drawing, ended);
        if (next.Screen()) {
            EXPECT_TRUE(probe.Read(next.Screen())) << "after " << tries << " threads";
            return;
        }
    }
    GTEST_SKIP() << "no new thread got the id of the ended one";
}
