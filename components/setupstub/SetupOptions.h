// What the setup-program stand-in is asked to do, read from its command line:
//   /KEY="HKLM\Software\Vendor\Product"   registry key to create (HKLM, HKCU or the long root names)
//   /INSTALLED                             also write the DWORD value INSTALLED = 1 there
//   /NOTIFY                                broadcast "KestrixInstallation" (wParam 1, lParam 0) at the end
//   /SHOW=milliseconds                     how long the progress window is shown (default 1500)
//   /QUIET                                 takes as long, but shows no window
//   /EXIT=code                             the exit code (decimal or 0x hex, default 0)
//   /MESSAGE="name"                        the registered message /NOTIFY broadcasts instead, so that
//                                          a test's setups are told apart from others running
//   /CRASH                                 end as a crashed program does: at once, with the access
//                                          violation's code, after the progress, recording and telling
//                                          nothing
//   /HANDOVER                              start a copy with the other options and end at once, as a
//                                          setup that unpacks and hands over to its real setup
//   /TITLE="Product"  /DIR="folder"  /LANG=code   shown in the progress window
// Names are case-insensitive; a value may be quoted to hold blanks.
#pragma once

#include <cstdint>
#include <string>

struct SetupOptions {
    enum class Root { None, LocalMachine, CurrentUser };
    Root root = Root::None;
    std::string keyPath; // below the root, without a leading backslash
    bool writeInstalled = false;
    bool notify = false;
    bool quiet = false;
    std::string message = "KestrixInstallation";
    bool crash = false;
    bool handover = false;
    uint32_t showMilliseconds = 1500;
    uint32_t exitCode = 0;
    std::string title;
    std::string folder;
    std::string language;
};

// Empty text on success; otherwise what is wrong with the command line (options are then as far
// as they were read).
std::string ParseSetupOptions(const std::string& arguments, SetupOptions& options);

// The arguments of a full command line: everything after the program name (quoted or not) and
// the blanks that follow it.
std::string ArgumentsOf(const std::string& commandLine);
