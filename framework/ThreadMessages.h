// One message taken from the thread's queue, handed on as a modeless dialog needs it: keys first to
// the dialog the user sees (its PreTranslateMessage), everything else translated and dispatched.
#pragma once

#include <windows.h>

void DispatchThreadMessage(MSG& msg);
