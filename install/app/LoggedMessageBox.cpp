#include "install/app/LoggedMessageBox.h"

#include "install/app/InstallLog.h"

namespace {

bool g_quiet = false;

const char* AnswerName(int answer) {
    switch (answer) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "Abort";
    case IDRETRY:
        return "Retry";
    case IDIGNORE:
        return "Ignore";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    default:
        return "no answer";
    }
}

// The button that Enter would press: the first, or the one MB_DEFBUTTON2 or 3 names.
int DefaultAnswer(UINT type) {
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},      {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
    };
    const UINT set = type & MB_TYPEMASK;
    if (set >= sizeof buttons / sizeof buttons[0])
        return IDOK;
    const UINT which = (type & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : (type & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : 0;
    return buttons[set][which];
}

} // namespace

void SetQuietRun(bool quiet) {
    g_quiet = quiet;
    // Nor any box of the system's, for the installer and every process it starts (they inherit
    // the mode): no "No disk" box (SEM_FAILCRITICALERRORS), no crash or error-reporting box
    // (SEM_NOGPFAULTERRORBOX), no box for a file OpenFile cannot find (SEM_NOOPENFILEERRORBOX).
    if (quiet)
        SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX |
                     SEM_NOOPENFILEERRORBOX);
}

bool QuietRun() {
    return g_quiet;
}

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    const std::string box = "box \"" + caption + "\": \"" + text + "\"";
    if (g_quiet) {
        const int answer = DefaultAnswer(type);
        LogEvent(box + " not shown (quiet run); taken as " + AnswerName(answer));
        return answer;
    }
    LogEvent(box + " shown");
    const int answer = MessageBoxA(owner, text.c_str(), caption.c_str(), type);
    LogEvent(box + ": " + AnswerName(answer));
    return answer;
}

std::string ErrorWithText(unsigned long code) {
    char text[512] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                  sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' '))
        text[--length] = '\0';
    return "error " + std::to_string(code) + " (" + (length ? text : "no text for it") + ")";
}
