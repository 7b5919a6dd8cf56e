#include "install/runner/SetupProcesses.h"

#include <tlhelp32.h>

namespace {

ULONGLONG CreationTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// Windows XP knows no limited query right and refuses it; its full right does there.
HANDLE OpenToWatch(DWORD id) {
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id))
        return process;
    return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, id);
}

} // namespace

SetupProcesses::SetupProcesses(HANDLE first) {
    if (first)
        m_members.push_back({first, GetProcessId(first), CreationTime(first), false});
}

SetupProcesses::~SetupProcesses() {
    for (const Member& member : m_members)
        if (member.owned)
            CloseHandle(member.process);
}

bool SetupProcesses::Knows(DWORD id) const {
    for (const Member& member : m_members)
        if (member.id == id)
            return true;
    return false;
}

void SetupProcesses::FindChildren() {
    // A listed process may end before it is opened and its id go to a newer process: whatever was
    // created after this moment is not the one the snapshot lists.
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG snapshotTaken = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    // A snapshot lists parents before or after their children; looking until nothing new comes in
    // finds grandchildren whose parent was found in the same snapshot.
    for (bool added = true; added;) {
        added = false;
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
            if (Knows(entry.th32ProcessID) || !Knows(entry.th32ParentProcessID))
                continue;
            ULONGLONG parentCreated = 0;
            for (const Member& member : m_members)
                if (member.id == entry.th32ParentProcessID)
                    parentCreated = member.created;
            HANDLE child = OpenToWatch(entry.th32ProcessID);
            if (!child)
                continue;
            // An older process naming that id as its parent is the child of an earlier owner of the id.
            // One found in a later snapshot is taken in then.
            const ULONGLONG created = CreationTime(child);
            if (created < parentCreated || created > snapshotTaken) {
                CloseHandle(child);
                continue;
            }
            m_members.push_back({child, entry.th32ProcessID, created, true});
            added = true;
        }
    }
    CloseHandle(snapshot);
}

std::vector<HANDLE> SetupProcesses::Running() const {
    std::vector<HANDLE> running;
    for (const Member& member : m_members)
        if (running.size() < MAXIMUM_WAIT_OBJECTS - 1 &&
            WaitForSingleObject(member.process, 0) == WAIT_TIMEOUT)
            running.push_back(member.process);
    return running;
}
