// The model whose names the display texts carry ("%1" and "%2" of Language.ini texts).
#pragma once

#include <string>

// The command line's or the only model when the disc has at most two, else the model chosen among
// those found; empty before any is known.
std::string DisplayedModel();
