#include "install/config/Languages.h"

#include "install/app/Globals.h"
#include "install/config/Stores.h"
#include "framework/WinApp.h"

namespace {

HMODULE LoadLanguageLibrary(const std::string& code) {
    return LoadLibraryA((LanguageFolderOf(code) + "Language.Dll").c_str());
}

} // namespace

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
        LanguageCode = DefaultLanguageCode();
    if (withLibrary) {
        state.library = LoadLanguageLibrary(LanguageCode);
        if (!state.library) {
            LanguageCode = DefaultLanguageCode();
            state.library = LoadLanguageLibrary(LanguageCode);
        }
        if (state.library)
            AfxSetResourceHandle(state.library);
    }
    LanguageStore.Clear();
    LanguageStore.Load(LanguageFolder() + "Language.ini");
    return true;
}
