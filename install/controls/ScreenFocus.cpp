#include "install/controls/ScreenFocus.h"

#include "install/controls/ReadingOrder.h"

namespace {

struct Candidates {
    std::vector<HWND> controls;
    std::vector<ControlPlace> places;
};

int KindOf(HWND control) {
    char name[32] = {};
    GetClassNameA(control, name, sizeof name);
    return lstrcmpiA(name, "Button") == 0 ? 0 : lstrcmpiA(name, "ComboBox") == 0 ? 1 : 2;
}

Candidates FindCandidates(HWND screen) {
    Candidates found;
    for (HWND control = GetWindow(screen, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (!IsWindowVisible(control) || !IsWindowEnabled(control) ||
            !(GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP))
            continue;
        RECT rect;
        GetWindowRect(control, &rect);
        MapWindowPoints(HWND_DESKTOP, screen, reinterpret_cast<POINT*>(&rect), 2);
        found.controls.push_back(control);
        found.places.push_back({rect.left, rect.top, rect.right, rect.bottom, KindOf(control)});
    }
    return found;
}

} // namespace

std::vector<HWND> FocusControls(HWND screen) {
    const Candidates found = FindCandidates(screen);
    std::vector<HWND> ordered;
    for (size_t index : ReadingOrder(found.places))
        ordered.push_back(found.controls[index]);
    return ordered;
}

void MoveScreenFocus(HWND screen, int step, bool wholeOrder) {
    const Candidates found = FindCandidates(screen);
    const std::vector<size_t> order = ReadingOrder(found.places);
    if (order.empty())
        return;
    HWND focus = GetFocus();
    // A combo box's focus lies on its edit part, a child of its own.
    while (focus && GetParent(focus) != screen)
        focus = GetParent(focus);
    size_t at = order.size();
    for (size_t i = 0; i < order.size(); ++i)
        if (found.controls[order[i]] == focus)
            at = i;
    const size_t reached = StepInOrder(ArrowGroups(found.places, order), at, step, wholeOrder);
    SetFocus(found.controls[order[reached]]);
}
