#pragma once
// Message boxes of another process: find one, read it, answer it.

#include "testsupport/WindowSearch.h"

#include <windows.h>

#include <string>

namespace testsupport {

// Control ids inside a message box (the same in Windows and Wine).
constexpr int messageBoxTextId = 0xFFFF;
constexpr int messageBoxIconId = 1088;

enum class MessageBoxIcon { None, Error, Question, Warning, Information, Unknown };
const char* iconName(MessageBoxIcon icon);

// A visible dialog with a message-box text control, matching the query's title (the caption),
// process and owner; its class is always "#32770".
HWND findMessageBox(WindowQuery query);
HWND waitForMessageBox(const WindowQuery& query, unsigned timeoutMs = defaultTimeoutMs);

std::string messageBoxText(HWND box);
std::string messageBoxCaption(HWND box);
// Which standard icon the box shows. The icon handle belongs to the other process, so the icon's
// picture on the screen is compared with the standard icons drawn here; the box must not be covered.
// A box not painted yet is read again for up to 3 s.
MessageBoxIcon messageBoxIcon(HWND box);
// Presses the button with this id (IDOK, IDYES, ...); false when the box has no such enabled button.
bool pressMessageBoxButton(HWND box, int buttonId);

} // namespace testsupport
