// Message maps: one flat table per window class, searched before the class's base.
//
//   class CMyDlg : public CDialog { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(1005, OnExit)
//   END_MESSAGE_MAP()
//
// Each entry carries a small thunk that unpacks the message for the handler, so handlers keep the
// usual OnXxx signatures and stay private or protected members of their class.
#pragma once

#include <windows.h>

class CWnd;

struct MessageEntry {
    UINT message;           // WM_xxx; WM_COMMAND entries also match code and id range
    UINT code;              // notification code of WM_COMMAND entries (0 for menu commands and BN_CLICKED)
    UINT firstId, lastId;   // control or command id range of WM_COMMAND entries
    const UINT* registered; // for registered messages: where the message number is kept, else null
    LRESULT (*invoke)(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// Pseudo message number of ON_WM_CTLCOLOR: matches every WM_CTLCOLORxxx message.
constexpr UINT kAnyCtlColorMessage = 0xFFFF0001u;

// Searches entries for the message; on a match calls the handler and stores its result.
bool DispatchMessageEntries(CWnd* wnd, const MessageEntry* entries, size_t count, UINT message, WPARAM wParam,
                            LPARAM lParam, LRESULT& result);

// clang-format off
#define DECLARE_MESSAGE_MAP()                                                                               \
  protected:                                                                                                \
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                              \
    bool theClass::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {      \
        using ThisClass = theClass;                                                                         \
        using BaseClass = baseClass;                                                                        \
        static const MessageEntry entries[] = {

#define END_MESSAGE_MAP()                                                                                   \
    { 0, 0, 0, 0, nullptr, nullptr }                                                                        \
    }                                                                                                       \
    ;                                                                                                       \
    if (DispatchMessageEntries(this, entries, sizeof entries / sizeof entries[0] - 1, message, wParam, lParam, \
                               result))                                                                     \
        return true;                                                                                        \
    return BaseClass::ProcessWindowMessage(message, wParam, lParam, result);                                \
    }

#define MM_THUNK(body) [](CWnd * w_, UINT message_, WPARAM wParam_, LPARAM lParam_) -> LRESULT {           \
    auto* self_ = static_cast<ThisClass*>(w_);                                                              \
    (void)self_; (void)message_; (void)wParam_; (void)lParam_;                                              \
    body                                                                                                    \
}
#define MM_POINT POINT{(short)LOWORD(lParam_), (short)HIWORD(lParam_)}

// Commands and control notifications.
#define ON_COMMAND(id, fn) {WM_COMMAND, 0, (id), (id), nullptr, MM_THUNK(self_->fn(); return 0;)},
#define ON_COMMAND_RANGE(first, last, fn)                                                                   \
    {WM_COMMAND, 0, (first), (last), nullptr, MM_THUNK(self_->fn(LOWORD(wParam_)); return 0;)},
#define ON_CONTROL(code, id, fn) {WM_COMMAND, (code), (id), (id), nullptr, MM_THUNK(self_->fn(); return 0;)},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)

// Any message with the raw parameters: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(msg, fn) {(msg), 0, 0, 0, nullptr, MM_THUNK(return self_->fn(wParam_, lParam_);)},
// A message number known only at run time (RegisterWindowMessage), kept in a UINT variable.
#define ON_REGISTERED_MESSAGE(var, fn) {0, 0, 0, 0, &(var), MM_THUNK(return self_->fn(wParam_, lParam_);)},

// Window messages with unpacked parameters.
#define ON_WM_CREATE()                                                                                      \
    {WM_CREATE, 0, 0, 0, nullptr, MM_THUNK(return self_->OnCreate(reinterpret_cast<LPCREATESTRUCTA>(lParam_));)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, nullptr, MM_THUNK(self_->OnDestroy(); return 0;)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, nullptr, MM_THUNK(self_->OnClose(); return 0;)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, nullptr, MM_THUNK(self_->OnPaint(); return 0;)},
#define ON_WM_ERASEBKGND()                                                                                  \
    {WM_ERASEBKGND, 0, 0, 0, nullptr, MM_THUNK(return self_->OnEraseBkgnd(reinterpret_cast<HDC>(wParam_));)},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, nullptr, MM_THUNK(self_->OnTimer(wParam_); return 0;)},
#define ON_WM_MOUSEMOVE()                                                                                   \
    {WM_MOUSEMOVE, 0, 0, 0, nullptr, MM_THUNK(self_->OnMouseMove((UINT)wParam_, MM_POINT); return 0;)},
#define ON_WM_MOUSELEAVE() {WM_MOUSELEAVE, 0, 0, 0, nullptr, MM_THUNK(self_->OnMouseLeave(); return 0;)},
#define ON_WM_LBUTTONDOWN()                                                                                 \
    {WM_LBUTTONDOWN, 0, 0, 0, nullptr, MM_THUNK(self_->OnLButtonDown((UINT)wParam_, MM_POINT); return 0;)},
#define ON_WM_LBUTTONUP()                                                                                   \
    {WM_LBUTTONUP, 0, 0, 0, nullptr, MM_THUNK(self_->OnLButtonUp((UINT)wParam_, MM_POINT); return 0;)},
#define ON_WM_SETCURSOR()                                                                                   \
    {WM_SETCURSOR, 0, 0, 0, nullptr,                                                                        \
     MM_THUNK(return self_->OnSetCursor(reinterpret_cast<HWND>(wParam_), LOWORD(lParam_), HIWORD(lParam_));)},
#define ON_WM_QUERYDRAGICON()                                                                               \
    {WM_QUERYDRAGICON, 0, 0, 0, nullptr, MM_THUNK(return reinterpret_cast<LRESULT>(self_->OnQueryDragIcon());)},
#define ON_WM_SYSCOMMAND()                                                                                  \
    {WM_SYSCOMMAND, 0, 0, 0, nullptr, MM_THUNK(self_->OnSysCommand((UINT)wParam_, lParam_); return 0;)},
// void OnDrawItem(int controlId, LPDRAWITEMSTRUCT); answers TRUE.
#define ON_WM_DRAWITEM()                                                                                    \
    {WM_DRAWITEM, 0, 0, 0, nullptr,                                                                         \
     MM_THUNK(self_->OnDrawItem((int)wParam_, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam_)); return TRUE;)},
// Every WM_CTLCOLORxxx: HBRUSH OnCtlColor(HDC, HWND control, UINT kind), kind = CTLCOLOR_xxx.
#define ON_WM_CTLCOLOR()                                                                                    \
    {kAnyCtlColorMessage, 0, 0, 0, nullptr, MM_THUNK(return reinterpret_cast<LRESULT>(self_->OnCtlColor(    \
        reinterpret_cast<HDC>(wParam_), reinterpret_cast<HWND>(lParam_), message_ - WM_CTLCOLORMSGBOX));)},
// clang-format on
