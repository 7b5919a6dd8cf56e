// The values every running td32 shares with the others: which panel runs, whether it is busy with
// a scanner button and whether its tray icon is shown.
#pragma once

#include <windows.h>

#include <cstdint>

struct InstanceValues {
    volatile uint32_t panelWindow; // the running panel's window handle; 0 when none runs
    volatile uint32_t busy;        // 1 while a scanner-button action is carried out
    volatile uint32_t trayShown;   // 1 while the tray icon is shown
};

// Points at the shared values once OpenInstanceBlock has run (at a private copy when sharing
// failed, so it is never null after that).
extern InstanceValues* InstanceBlock;

void OpenInstanceBlock();

// The panel window stored in the block.
HWND RunningPanel();
void SetRunningPanel(HWND panel);

// Makes this process the one instance, in one step that no other start can interleave with: true
// for the first caller while it lives, false for every other start meanwhile.
bool ClaimSingleInstance();
