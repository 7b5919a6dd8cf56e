#include "install/config/Languages.h"

#include "install/app/Globals.h"
#include "install/config/Stores.h"
#include "install/res/ResourceIds.h"
#include "framework/WinApp.h"

namespace {

// Whether the library holds every dialog template and menu the program builds from it.
bool HoldsTheTemplates(HMODULE library) {
    const WORD dialogs[] = {IDD_MAIN_MENU,  IDD_INSTALL_TYPE, IDD_APPLICATION_SELECTION,
                            IDD_DOCUMENTS,  IDD_COMPLETE,     IDD_MODEL_LIST,
                            IDD_MODEL_RADIO};
    for (WORD id : dialogs)
        if (!FindResourceA(library, MAKEINTRESOURCEA(id), RT_DIALOG))
            return false;
    return FindResourceA(library, MAKEINTRESOURCEA(IDR_DOCUMENT_MENU), RT_MENU) != nullptr;
}

// The language's Language.Dll; null when it does not load or is some other library put in its
// place, which would leave the program without its screens.
HMODULE LoadLanguageLibrary(const std::string& code) {
    HMODULE library = LoadLibraryA((LanguageFolderOf(code) + "Language.Dll").c_str());
    if (library && !HoldsTheTemplates(library)) {
        FreeLibrary(library);
        library = nullptr;
    }
    return library;
}

// Releases the loaded Language.Dll, loads ApStore whole (false when that fails) and settles
// LanguageCode on a language that AP.INI lists.
bool LoadWholeModelSettings(LanguageLibraryState& state) {
    ReleaseLanguageLibrary(state);
    ApStore.Clear();
    if (!ApStore.Load(DataFolder + "AP.INI"))
        return false;
    if (!ApStore.HasKey("LANGUAGE", LanguageCode))
        LanguageCode = DefaultLanguageCode();
    return true;
}

} // namespace

void ReleaseLanguageLibrary(LanguageLibraryState& state) {
    if (!state.library)
        return;
    AfxSetResourceHandle(state.programResources);
    FreeLibrary(state.library);
    state.library = nullptr;
}

bool LoadModelSettings(LanguageLibraryState& state) {
    ReleaseLanguageLibrary(state);
    ApStore.Clear();
    return ApStore.LoadSections(DataFolder + "AP.INI", {"DEVICE"});
}

bool LoadConfiguration(bool withLibrary, LanguageLibraryState& state) {
    if (!LoadWholeModelSettings(state))
        return false;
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
