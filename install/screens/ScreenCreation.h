// How a modeless screen is made from its dialog template.
#pragma once

#include "framework/Dialog.h"

// Creates the screen from its template of the current resource module (Language.Dll). A template
// there whose controls the dialog manager cannot make (a damaged library) is named in the log and
// the installer's own template is shown instead, as for a library that lacks it; when that cannot
// be made either, a box says which template cannot be shown. False without a window; the caller
// still owns the object.
bool CreateScreen(CDialog& screen, UINT templateId);
