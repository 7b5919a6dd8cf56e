#include "testsupport/Accessible.h"

#include <oleacc.h>

namespace testsupport {

AccessibleRead readAccessible(HWND window) {
    static thread_local const HRESULT joined = CoInitialize(nullptr);
    (void)joined;
    AccessibleRead read;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return read;
    read.found = true;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (object->get_accName(self, &name) == S_OK && name) {
        char text[1024] = "";
        WideCharToMultiByte(CP_ACP, 0, name, -1, text, sizeof text, nullptr, nullptr);
        read.name = text;
        SysFreeString(name);
    }
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(object->get_accRole(self, &value)) && value.vt == VT_I4)
        read.role = value.lVal;
    VariantClear(&value);
    if (SUCCEEDED(object->get_accState(self, &value)) && value.vt == VT_I4)
        read.state = value.lVal;
    VariantClear(&value);
    object->Release();
    return read;
}

std::string roleText(long role) {
    char text[128] = "";
    GetRoleTextA(static_cast<DWORD>(role), text, sizeof text);
    return text;
}

} // namespace testsupport
