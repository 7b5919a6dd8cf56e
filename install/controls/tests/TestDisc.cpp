/*
 * Builds the test disc as real files, then fills the global settings from them, so the controls
 * find pictures and texts by way of the stores. Small generators encode pictures, cursor and sound
 * in memory, and Install writes the bytes through the TempFolder. The globals keep pointing into
 * that folder, which deletes its files when destroyed, so it must outlive the controls that read
 * from the disc.
 */
#include "install/controls/tests/TestDisc.h"

#include "install/app/Globals.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/config/TextStyles.h"

#include <cstring>

namespace testdisc {
namespace {

std::vector<uint8_t> Plain(assetgen::Rgba colour, int width = 24, int height = 16) {
    return assetgen::EncodeBmp(assetgen::Image(width, height, colour));
}

std::vector<uint8_t> Cursor() {
    assetgen::Image image(32, 32, assetgen::Rgba{0, 0, 0, 0});
    for (int i = 0; i < 12; ++i)
        image.at(i, i) = assetgen::Rgba{0, 0, 0, 255};
    return assetgen::EncodeCursor(image, 0, 0);
}

// A square wave that flips sign every 20 samples: 0 to 19 are -3000, 20 to 39 are 3000. At 22050
// samples a second that is about 551 Hz, lasting a tenth of a second.
std::vector<uint8_t> Tone() {
    std::vector<int16_t> samples(2205);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>((i / 20) % 2 ? 3000 : -3000);
    return assetgen::EncodeWav(samples, 22050);
}

} // namespace

// Drops alpha and puts red in the lowest byte, so {0, 160, 0} becomes 0x0000A000 and compares
// directly with what GetPixel returns.
COLORREF Ref(assetgen::Rgba c) {
    return RGB(c.r, c.g, c.b);
}

std::string OverSound() {
    return DataFolder + "over.wav";
}
std::string ClickSound() {
    return DataFolder + "click.wav";
}

void Install(const testsupport::TempFolder& folder, const Options& options) {
    // Has to be the first write: TempFolder::Write creates only the last folder in a name, so disc
    // must exist before disc\ENG can be made.
    folder.Write("disc\\AP.INI", "[LANGUAGE]\r\n1033=ENG,en\r\n1031=DEF,de\r\nDEFAULT=1031\r\n"
                                 "[SYSTEM]\r\nSOUND=1\r\nMOUSEOVER=over.wav\r\nMOUSECLICK=click.wav\r\n");
    folder.Write("disc\\ENG\\Language.ini", std::string("[TEST]\r\nA TEXT=$01,") + kDescriptionA +
                                                "\r\nB TEXT=" + kDescriptionB + "\r\nBACK=" + kBackTip +
                                                "\r\nEXIT=" + kExitTip + ",Really leave?\r\n");
    folder.Write("disc\\Hand.cur", Cursor());
    folder.Write("disc\\over.wav", Tone());
    folder.Write("disc\\click.wav", Tone());
    if (options.background)
        folder.Write("disc\\DEF\\BackGround.bmp", Plain(kBackground, 64, 48));
    for (int i = 0; i < 3; ++i) {
        // A's hover picture only in the default language's folder: the fallback finds it.
        folder.Write(std::string(i == 2 ? "disc\\DEF\\" : "disc\\ENG\\") + "A_" + std::to_string(i) + ".bmp",
                     Plain(kButtonA[i]));
        folder.Write("disc\\ENG\\B_" + std::to_string(i) + ".bmp", Plain(kButtonB[i]));
        folder.Write("disc\\ENG\\Small_" + std::to_string(i) + ".bmp", Plain(kSmall[i]));
    }
    const char* const toggleChecks[4] = {"CustomGarayedout.bmp", "CustomFALSE.bmp", "CustomTRUE.bmp",
                                         "MustInstall.bmp"};
    for (int i = 0; i < 4; ++i)
        folder.Write(std::string("disc\\ENG\\") + toggleChecks[i], Plain(kChecks[i], kCheckWidths[i], 13));
    // The list item's first check picture is found in the default language's folder only.
    folder.Write("disc\\DEF\\StandardInstall.bmp", Plain(kChecks[0], kStandardCheckWidth, 13));

    DataFolder = folder.Path() + "disc\\";
    AppIcon = LoadIcon(nullptr, IDI_APPLICATION);
    ApStore.Clear();
    ApStore.Load(DataFolder + "AP.INI");
    LanguageCode = kLanguageCode;
    LanguageStore.Clear();
    LanguageStore.Load(LanguageFolder() + "Language.ini");

    DialogFont = LOGFONTA{};
    DialogFont.lfHeight = -13;
    DialogFont.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(DialogFont.lfFaceName, "Tahoma");
    // Style 1: normal dark blue, pressed (a label's hover) underlined green, hover underlined red,
    // greyed grey.
    ModelStore.Clear();
    // Four states of four numbers: 0 for plain or 4 for underlined, then red, green and blue. The
    // second group, 4,0,160,0, is the underlined green.
    ModelStore.Value("COLOR", "01") = "0,0,0,128,4,0,160,0,4,200,0,0,0,128,128,128";
    BuildTextStyles();
}

} // namespace testdisc
