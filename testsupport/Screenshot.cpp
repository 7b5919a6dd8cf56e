#include "testsupport/Screenshot.h"

#include "testsupport/Png.h"
#include "testsupport/WindowSearch.h"

namespace testsupport {

bool uncovered(HWND window) {
    const RECT mine = windowScreenRect(window);
    for (HWND above = GetWindow(GetAncestor(window, GA_ROOT), GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
        RECT theirs{}, overlap{};
        if (IsWindowVisible(above) && GetWindowRect(above, &theirs) &&
            IntersectRect(&overlap, &mine, &theirs))
            return false;
    }
    return true;
}

RgbImage captureScreenRect(const RECT& screen) {
    const int width = screen.right - screen.left, height = screen.bottom - screen.top;
    if (width <= 0 || height <= 0)
        return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    RgbImage image;
    HDC screenDc = GetDC(nullptr);
    HDC memoryDc = CreateCompatibleDC(screenDc);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screenDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memoryDc != nullptr && bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memoryDc, bitmap);
        if (BitBlt(memoryDc, 0, 0, width, height, screenDc, screen.left, screen.top, SRCCOPY)) {
            GdiFlush();
            image = RgbImage(width, height);
            const auto* bgrx = static_cast<const BYTE*>(bits);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const BYTE* p = bgrx + (static_cast<size_t>(y) * width + x) * 4;
                    image.set(x, y, {p[2], p[1], p[0]});
                }
        }
        SelectObject(memoryDc, old);
    }
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    if (memoryDc != nullptr)
        DeleteDC(memoryDc);
    ReleaseDC(nullptr, screenDc);
    return image;
}

RgbImage captureWindow(HWND window) {
    return captureScreenRect(windowScreenRect(window));
}

RgbImage captureClientArea(HWND window) {
    return captureScreenRect(clientScreenRect(window));
}

bool saveWindowPng(HWND window, const std::string& path) {
    return writePng(captureWindow(window), path);
}

} // namespace testsupport
