#include "install/config/Languages.h"

#include "install/app/Globals.h"
#include "install/config/LanguageCodes.h"
#include "install/config/Stores.h"
#include "framework/WinApp.h"

std::string LanguageCode;

namespace {

constexpr DWORD kProbeBufferSize = 500;

std::string FolderOf(const std::string& code) {
    const std::string* value = ApStore.Find("LANGUAGE", code);
    return DataFolder + (value ? LanguageFolderName(*value, AnsiLeadBytes()) : std::string()) + "\\";
}

std::string DefaultCode() {
    const std::string* value = ApStore.Find("LANGUAGE", "DEFAULT");
    return value ? *value : std::string();
}

HMODULE LoadLanguageLibrary(const std::string& code) {
    return LoadLibraryA((FolderOf(code) + "Language.Dll").c_str());
}

} // namespace

int ProbeLanguage(int userLanguage, const std::string& modelIniPath) {
    int probed = ::ProbeLanguage(userLanguage, [&](const std::string& code) {
        char answer[kProbeBufferSize] = "";
        GetPrivateProfileStringA("Scanner Not Found", code.c_str(), "", answer, kProbeBufferSize,
                                 modelIniPath.c_str());
        return answer[0] != '\0';
    });
    LanguageCode = LanguageCodeText(probed);
    return probed;
}

int ProbeLanguage() { return ProbeLanguage(GetUserDefaultLangID(), ProgramFolder + "Model.ini"); }

void ReleaseLanguageLibrary(LanguageLibraryState& state) {
    if (!state.library)
        return;
    AfxSetResourceHandle(state.programResources);
    FreeLibrary(state.library);
    state.library = nullptr;
}

bool LoadConfiguration(bool withLibrary, LanguageLibraryState& state) {
    ReleaseLanguageLibrary(state);
    ApStore.Clear();
    if (!ApStore.Load(DataFolder + "AP.INI"))
        return false;
    if (!ApStore.HasKey("LANGUAGE", LanguageCode))
        LanguageCode = DefaultCode();
    if (withLibrary) {
        state.library = LoadLanguageLibrary(LanguageCode);
        if (!state.library) {
            LanguageCode = DefaultCode();
            state.library = LoadLanguageLibrary(LanguageCode);
        }
        if (state.library)
            AfxSetResourceHandle(state.library);
    }
    LanguageStore.Clear();
    LanguageStore.Load(FolderOf(LanguageCode) + "Language.ini");
    return true;
}

std::string LanguageFolder() { return FolderOf(LanguageCode); }

std::string DefaultLanguageFolder() { return FolderOf(DefaultCode()); }
