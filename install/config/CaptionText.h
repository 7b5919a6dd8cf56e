// Window and message-box captions cut to what the platform takes: a longer caption (a disc whose
// title runs to a megabyte) makes the message box fail inside the platform.
#pragma once

#include "install/config/LeadBytes.h"

#include <string>

// The most bytes of a caption the platform's 32767-character text buffer holds with its terminator.
constexpr size_t kCaptionLimit = 32766;

// The text, or its longest start of whole characters that fits kCaptionLimit.
std::string CaptionText(const std::string& text, const LeadByteTable& lead);
