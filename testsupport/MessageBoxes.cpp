#include "testsupport/MessageBoxes.h"

#include "testsupport/Clicks.h"
#include "testsupport/Screenshot.h"

#include <cstdlib>

namespace testsupport {
namespace {

struct StandardIcon {
    MessageBoxIcon kind;
    LPCSTR resource;
};

const StandardIcon standardIcons[] = {
    {MessageBoxIcon::Error, IDI_HAND},
    {MessageBoxIcon::Question, IDI_QUESTION},
    {MessageBoxIcon::Warning, IDI_EXCLAMATION},
    {MessageBoxIcon::Information, IDI_ASTERISK},
};

RgbImage drawIcon(HICON icon, int width, int height, COLORREF background) {
    HDC screenDc = GetDC(nullptr);
    HDC memoryDc = CreateCompatibleDC(screenDc);
    HBITMAP bitmap = CreateCompatibleBitmap(screenDc, width, height);
    HGDIOBJ old = SelectObject(memoryDc, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, width, height};
    FillRect(memoryDc, &all, brush);
    DeleteObject(brush);
    DrawIconEx(memoryDc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = GetPixel(memoryDc, x, y);
            image.set(x, y, {GetRValue(c), GetGValue(c), GetBValue(c)});
        }
    SelectObject(memoryDc, old);
    DeleteObject(bitmap);
    DeleteDC(memoryDc);
    ReleaseDC(nullptr, screenDc);
    return image;
}

bool closeColours(Rgb a, Rgb b) {
    constexpr int tolerance = 8;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Share of the icon's opaque pixels (those that come out the same over black and over white) that
// differ on the screen; 1 when nothing is opaque.
double mismatch(const RgbImage& screen, HICON icon) {
    const RgbImage overBlack = drawIcon(icon, screen.width, screen.height, RGB(0, 0, 0));
    const RgbImage overWhite = drawIcon(icon, screen.width, screen.height, RGB(255, 255, 255));
    int opaque = 0, differing = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            if (overBlack.at(x, y) != overWhite.at(x, y))
                continue;
            ++opaque;
            if (!closeColours(overBlack.at(x, y), screen.at(x, y)))
                ++differing;
        }
    return opaque == 0 ? 1.0 : static_cast<double>(differing) / opaque;
}

// The standard icon that the icon control shows on the screen, or Unknown.
MessageBoxIcon iconOnScreen(HWND iconControl) {
    const RgbImage screen = captureClientArea(iconControl);
    if (screen.width == 0)
        return MessageBoxIcon::Unknown;
    MessageBoxIcon best = MessageBoxIcon::Unknown;
    double bestMismatch = 0.05; // a few pixels may differ where the icon is blended with the background
    for (const StandardIcon& candidate : standardIcons) {
        const double m = mismatch(screen, LoadIconA(nullptr, candidate.resource));
        if (m < bestMismatch) {
            bestMismatch = m;
            best = candidate.kind;
        }
    }
    return best;
}

} // namespace

const char* iconName(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::None:
        return "none";
    case MessageBoxIcon::Error:
        return "error";
    case MessageBoxIcon::Question:
        return "question";
    case MessageBoxIcon::Warning:
        return "warning";
    case MessageBoxIcon::Information:
        return "information";
    case MessageBoxIcon::Unknown:
        break;
    }
    return "unknown";
}

HWND findMessageBox(WindowQuery query) {
    query.className = "#32770";
    query.visibleOnly = true;
    for (HWND box : findTopLevelWindows(query))
        if (findControl(box, messageBoxTextId) != nullptr)
            return box;
    return nullptr;
}

HWND waitForMessageBox(const WindowQuery& query, unsigned timeoutMs) {
    HWND found = nullptr;
    waitUntil([&] { return (found = findMessageBox(query)) != nullptr; }, timeoutMs);
    return found;
}

std::string messageBoxText(HWND box) {
    HWND text = findControl(box, messageBoxTextId);
    return text != nullptr ? windowText(text) : std::string();
}

std::string messageBoxCaption(HWND box) {
    return windowText(box);
}

MessageBoxIcon messageBoxIcon(HWND box) {
    HWND iconControl = findControl(box, messageBoxIconId);
    if (iconControl == nullptr || !IsWindowVisible(iconControl))
        return MessageBoxIcon::None;
    DWORD_PTR shown = 0;
    if (!SendMessageTimeoutA(iconControl, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &shown) || shown == 0)
        return MessageBoxIcon::None;
    // A box that has only just come up may not be painted yet, later on a busy machine: the screen
    // is read again for a while until it shows one of the standard icons.
    MessageBoxIcon seen = MessageBoxIcon::Unknown;
    waitUntil([&] { return (seen = iconOnScreen(iconControl)) != MessageBoxIcon::Unknown; }, 3000);
    return seen;
}

bool pressMessageBoxButton(HWND box, int buttonId) {
    HWND button = findControl(box, buttonId);
    return button != nullptr && IsWindowEnabled(button) && pressButton(button);
}

} // namespace testsupport
