#include "install/screens/ScreenCreation.h"

#include "framework/WinApp.h"
#include "install/app/InstallLog.h"
#include "install/app/LoggedMessageBox.h"

namespace {

bool HasTemplate(HINSTANCE module, UINT templateId) {
    return FindResourceA(module, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5) /* RT_DIALOG */) !=
           nullptr;
}

} // namespace

bool CreateScreen(CDialog& screen, UINT templateId) {
    if (screen.Create(templateId, nullptr))
        return true;
    const HINSTANCE library = AfxGetResourceHandle();
    const HINSTANCE own = AfxGetInstanceHandle();
    if (!HasTemplate(library, templateId))
        return false; // nothing to show: the caller stays where it is
    const std::string which = "the dialog template " + std::to_string(templateId);
    if (library != own && HasTemplate(own, templateId)) {
        LogEvent("Language.Dll: " + which +
                 " cannot be shown (a control of it cannot be made); the "
                 "installer's own template is shown instead");
        AfxSetResourceHandle(own);
        const bool made = screen.Create(templateId, nullptr);
        AfxSetResourceHandle(library);
        if (made)
            return true;
    }
    ShowMessageBox(nullptr, "The screen cannot be shown: " + which + " has a control that cannot be made.",
                   "Error", MB_ICONERROR);
    return false;
}
