#include "install/config/Languages.h"

#include "install/app/Globals.h"
#include "install/config/LanguageCodes.h"

namespace {

constexpr DWORD kProbeBufferSize = 500;

} // namespace

// Model.ini is asked directly: the model store is not loaded yet when the probe runs.
int ProbeLanguage(int userLanguage, const std::string& modelIniPath) {
    int probed = ProbeLanguage(userLanguage, [&](const std::string& code) {
        char answer[kProbeBufferSize] = "";
        GetPrivateProfileStringA("Scanner Not Found", code.c_str(), "", answer, kProbeBufferSize,
                                 modelIniPath.c_str());
        return answer[0] != '\0';
    });
    LanguageCode = LanguageCodeText(probed);
    return probed;
}

int ProbeLanguage() {
    return ProbeLanguage(GetUserDefaultLangID(), ProgramFolder + "Model.ini");
}
