// Every message box of the installer goes through here: it is shown and logged with the answer
// given. In a quiet run nothing is shown: the box is logged and answered with its default button.
#pragma once

#include <windows.h>

#include <string>

// From start-up on, for the whole process: boxes are logged, never shown. A quiet run also turns
// the system's own error boxes off, for the processes it starts as well.
void SetQuietRun(bool quiet);
bool QuietRun();

// MessageBox (ANSI) with the same arguments and result.
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

// "error 2 (The system cannot find the file specified.)": a system or shell error code and the
// system's text for it, for the log.
std::string ErrorWithText(unsigned long code);
