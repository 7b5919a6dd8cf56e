#include "td32/definitions/ProgramStart.h"

#include <vector>

bool StartProgram(const std::string& commandLine, PROCESS_INFORMATION& process) {
    // Process creation may write into the command line.
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    process = PROCESS_INFORMATION{};
    return CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process) != FALSE;
}

void WaitAnsweringSentMessages(HANDLE process) {
    // MWMO_INPUTAVAILABLE: a message sent before the wait began wakes it too.
    while (MsgWaitForMultipleObjectsEx(1, &process, INFINITE, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE) ==
           WAIT_OBJECT_0 + 1) {
        // Peeking delivers the sent messages; nothing posted is removed.
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
