#include "disc/tests/DiscFiles.h"

std::vector<std::string> LanguageFolderPictures() {
    std::vector<std::string> names = {"BackGround.bmp",       "Languages.bmp",        "FinishIcon.bmp",
                                      "InstallAcrobat_3.bmp", "CustomGarayedout.bmp", "CustomFALSE.bmp",
                                      "CustomTRUE.bmp",       "MustInstall.bmp",      "StandardInstall.bmp"};
    for (const char* button :
         {"installSW", "InstallAcrobat", "BrowseCD", "ViewDoc", "ExitLogo", "InstallSTD", "InstallCtm",
          "InstallCompact", "BackLogo", "BrowseIcon", "Install", "Manual", "FAQ"})
        for (int state = 0; state < 3; ++state)
            names.push_back(std::string(button) + "_" + std::to_string(state) + ".bmp");
    return names;
}
