// The pictures of the screens: present in the language's folder or in the default language's, and
// accepted by the installer's own BMP check.
#include "tools/disccheck/ScreensInUse.h"

#include "install/controls/BmpFile.h"

#include <cstdint>

namespace {

const char* VerdictText(BmpVerdict verdict) {
    switch (verdict) {
    case BmpVerdict::ShortFileHeader:
        return "shorter than a BMP file header";
    case BmpVerdict::SizeMismatch:
        return "the size in its header is not the file's length";
    case BmpVerdict::NotBitmap:
        return "not a BMP file (it does not start with \"BM\")";
    case BmpVerdict::InfoHeaderOutside:
        return "its info header is cut off or too small";
    case BmpVerdict::BadDimensions:
        return "its width or height is not positive";
    case BmpVerdict::UnsupportedFormat:
        return "its bit count or compression is one the installer does not draw";
    case BmpVerdict::ColourTableOutside:
        return "its colour table is cut off or larger than its bit count allows";
    case BmpVerdict::PixelsOutside:
        return "its pixel rows run past the end of the file";
    case BmpVerdict::RunsBroken:
        return "its run-length stream overruns its image size or stops before its end";
    default:
        return "the installer refuses it";
    }
}

void AddButton(std::vector<std::string>& names, const char* button) {
    for (int state = 0; state < 3; ++state)
        names.push_back(std::string(button) + "_" + std::to_string(state) + ".bmp");
}

std::vector<std::string> PicturesOf(const ScreensInUse& screens) {
    std::vector<std::string> names = {"BackGround.bmp"};
    for (const char* button : {"installSW", "BrowseCD", "ViewDoc", "ExitLogo", "BackLogo", "Manual", "FAQ",
                               "Install", "BrowseIcon"})
        AddButton(names, button);
    if (screens.acrobat)
        AddButton(names, "InstallAcrobat");
    if (screens.languageList)
        names.push_back("Languages.bmp");
    if (screens.installTypeScreen) {
        AddButton(names, "InstallSTD");
        AddButton(names, "InstallCtm");
    }
    if (screens.compact)
        AddButton(names, "InstallCompact");
    names.push_back("StandardInstall.bmp");
    names.push_back("MustInstall.bmp");
    for (const std::string& section : screens.typeSections)
        if (section == "CUSTOM")
            for (const char* check : {"CustomTRUE.bmp", "CustomFALSE.bmp", "CustomGarayedout.bmp"})
                names.push_back(check);
    if (screens.restart)
        names.push_back("FinishIcon.bmp");
    return names;
}

} // namespace

void CheckPictures(DiscContext& context, const ModelFolder& model, const LanguageFolder& language,
                   const ScreensInUse& screens) {
    const LanguageFolder* fallback = model.DefaultLanguage();
    for (const std::string& name : PicturesOf(screens)) {
        std::string path = DiscPath(language.folder, name);
        int codePage = language.texts.codePage;
        if (!context.disc.IsFile(path, codePage) && fallback) {
            path = DiscPath(fallback->folder, name);
            codePage = fallback->texts.codePage;
        }
        if (!context.disc.IsFile(path, codePage)) {
            context.findings.Error(context.disc.Shown(DiscPath(language.folder, name)), 0,
                                   name + " is missing here and in the default language's folder");
            continue;
        }
        if (!context.checkedFiles.insert(context.disc.Shown(path)).second)
            continue;
        // The installer reads as many bytes as the low 32 bits of the file's size say.
        const uint32_t length = static_cast<uint32_t>(context.disc.Size(path, codePage).value_or(0));
        const std::string data =
            length == 0 ? std::string() : context.disc.Read(path, length, codePage).value_or(std::string());
        BmpLayout layout;
        const BmpVerdict verdict =
            data.size() != length || length == 0
                ? BmpVerdict::ShortFileHeader
                : CheckBmpFile(reinterpret_cast<const uint8_t*>(data.data()), data.size(), layout);
        if (verdict != BmpVerdict::Accepted)
            context.findings.Error(context.disc.Shown(path), 0,
                                   std::string("the installer refuses this picture: ") +
                                       VerdictText(verdict));
    }
}
