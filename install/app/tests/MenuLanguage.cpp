#include "install/app/tests/MenuLanguage.h"

#include "install/res/ResourceIds.h"
#include "testsupport/WindowSearch.h"

bool ChooseMenuLanguage(HWND menu, int languageCode) {
    HWND list = testsupport::findControl(menu, IDC_MAIN_LANGUAGE_LIST);
    if (!list)
        return false;
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessageA(list, CB_GETITEMDATA, i, 0) != languageCode)
            continue;
        SendMessageA(list, CB_SETCURSEL, i, 0);
        return PostMessageA(menu, WM_COMMAND, MAKEWPARAM(IDC_MAIN_LANGUAGE_LIST, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(list)) != FALSE;
    }
    return false;
}
