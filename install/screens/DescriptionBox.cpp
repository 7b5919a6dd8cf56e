#include "install/screens/DescriptionBox.h"

#include "framework/AccessibleWindow.h"

#include <oleacc.h>

namespace {

AccessibleFacts FactsOf(HWND box) {
    char text[1024] = "";
    GetWindowTextA(box, text, sizeof text);
    return {text, ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY};
}

} // namespace

BEGIN_MESSAGE_MAP(DescriptionBox, CStatic)
ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

LRESULT DescriptionBox::OnGetObject(WPARAM wParam, LPARAM lParam) {
    const LRESULT answer = AnswerAccessibleObject(m_hWnd, wParam, lParam, &FactsOf);
    return answer ? answer : Default();
}
