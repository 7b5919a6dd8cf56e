#include "install/config/LanguageMenu.h"

#include "install/app/Globals.h"
#include "install/config/LanguageList.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "framework/Controls.h"

void FillLanguageList(CComboBox& list) {
    std::vector<LanguageItem> items = LanguageListItems(ApStore.Section("LANGUAGE"), LanguageStore);
    for (const LanguageItem& item : items)
        list.SetItemData(list.AddString(item.name.c_str()), static_cast<DWORD_PTR>(item.code));
    list.SetCurSel(SelectedLanguageItem(items, LanguageCode));
}

bool LanguageListShown() {
    return ShowsLanguageList(ApStore.Section("LANGUAGE"));
}

std::string SelectedLanguageSwitch(const CComboBox& list) {
    int selected = list.GetCurSel();
    if (selected < 0)
        return std::string();
    return LanguageSwitchTarget(static_cast<int>(list.GetItemData(selected)), LanguageCode).value_or("");
}

void SwitchLanguage(const std::string& code) {
    LanguageCode = code;
    MenuResult = 240;
}
