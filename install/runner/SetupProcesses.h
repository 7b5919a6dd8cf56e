// The processes of one setup program: the one the shell started and every process that one of
// them starts, found in the system's process snapshots by their parent's id. A setup that unpacks
// and hands over to a child of its own and ends at once has not finished while that child runs.
#pragma once

#include <windows.h>

#include <vector>

class SetupProcesses {
  public:
    // first: the started process, which the caller keeps and closes; none for null.
    explicit SetupProcesses(HANDLE first);
    ~SetupProcesses();
    SetupProcesses(const SetupProcesses&) = delete;
    SetupProcesses& operator=(const SetupProcesses&) = delete;

    // Takes in the processes started by a known one since the last look.
    void FindChildren();
    // The known processes still running, at most what one wait can hold.
    std::vector<HANDLE> Running() const;

  private:
    struct Member {
        HANDLE process;
        DWORD id;
        ULONGLONG created; // FILETIME ticks
        bool owned;        // opened here, closed with the object
    };
    bool Knows(DWORD id) const;
    // The members' handles stay open until the end, even of processes that ended: Windows gives no
    // other process their id meanwhile, so a parent id in a snapshot names the member itself.
    std::vector<Member> m_members;
};
