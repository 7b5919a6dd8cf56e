// A small disc for the control tests: AP.INI with two languages, a Language.ini, the hand cursor,
// two sounds, and single-colour pictures whose colour tells which one is on the screen.
#pragma once

#include "testsupport/TempFolder.h"
#include "tools/assetgen/AssetWriters.h"

#include <windows.h>

#include <string>


namespace testdisc {

const assetgen::Rgba kBackground{170, 190, 210};
const assetgen::Rgba kButtonA[3] = {{200, 0, 0}, {0, 160, 0}, {0, 0, 200}};       // normal, pressed, hover
const assetgen::Rgba kButtonB[3] = {{200, 120, 0}, {0, 120, 120}, {120, 0, 120}}; // normal, pressed, hover
const assetgen::Rgba kSmall[3] = {{60, 60, 60}, {90, 90, 90}, {30, 30, 30}};
const assetgen::Rgba kChecks[4] = {{128, 128, 128}, {250, 250, 250}, {0, 0, 0}, {255, 0, 255}};
// Widths of the kind-3 item's check pictures 0..3: the caption starts after picture 0 whatever is shown.
const int kCheckWidths[4] = {13, 9, 20, 11};
const int kStandardCheckWidth = 17; // StandardInstall.bmp, check picture 0 of kinds 0 and 2
const char kLanguageCode[] = "1033";
const char kDescriptionA[] = "Describes A";
const char kDescriptionB[] = "Describes B";
const char kBackTip[] = "Go back";
const char kExitTip[] = "Leave";

COLORREF Ref(assetgen::Rgba c);

struct Options {
    bool background = true; // BackGround.bmp in the default language's folder only
};

// Writes the disc into the folder and points DataFolder, ApStore, LanguageCode, LanguageStore,
// DialogFont and the text styles at it.
void Install(const testsupport::TempFolder& folder, const Options& options = {});

// Paths of the two sounds, to see whether they were played.
std::string OverSound();
std::string ClickSound();

} // namespace testdisc
