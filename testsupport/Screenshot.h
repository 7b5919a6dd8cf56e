#pragma once
// Screen captures of windows (what is on the screen in their rectangle, so they must not be covered),
// for pixel samples and PNG files to look at.

#include "testsupport/RgbImage.h"

#include <windows.h>

#include <string>

namespace testsupport {

// Whether no visible top-level window above the window's own overlaps it on the screen, so that a
// capture shows the window itself (a window of another program that came up late may lie over it).
bool uncovered(HWND window);

// Empty image when the rectangle is empty or the capture fails.
RgbImage captureScreenRect(const RECT& screen);
// The whole window, frame included; pixel (0, 0) is the window's top-left corner.
RgbImage captureWindow(HWND window);
// The client area; pixel (0, 0) is client point (0, 0).
RgbImage captureClientArea(HWND window);
bool saveWindowPng(HWND window, const std::string& path);

} // namespace testsupport
