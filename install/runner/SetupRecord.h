// What the installation runner reads from an install record once ExpandMacros has marked it: the
// disc after the first "&", the run mode after the first "@", the restart flag "#1" and the setup
// program's parameters after the last comma; and the disc prompt built from Language.ini's text.
#pragma once

#include "install/config/LeadBytes.h"
#include "install/config/Macros.h"

#include <string>

// The run modes: wait for the completion message, wait for the process; any other starts nothing.
enum SetupRunMode { kRunUntilMessage = 0, kRunUntilProcessEnds = 1, kRunNothing = -1 };

// The number in up to three characters after the first "@" (atoi rules: a field without digits is
// mode 0); kRunNothing when the record has no "@" at all.
int RunModeOf(const std::string& record, const LeadByteTable& lead);
// The restart field (the fourth) reads "#1"; a "#1" elsewhere, such as in a parameter, does not count.
bool RestartFlagSet(const std::string& record, const LeadByteTable& lead);
// The text after the record's last comma; the whole record when it has none.
std::string SetupParameters(const std::string& record, const LeadByteTable& lead);

// Why a record as AP.INI writes it (before ExpandMacros) cannot be run: it has fewer than the five
// fields disc, key, mode, restart and program; its disc, blanks aside, is not one digit; it names no
// program.
enum class RecordFault { None, TooFewFields, NoDiscNumber, NoProgram };
RecordFault CheckRecord(const std::string& record, const LeadByteTable& lead);
// What the refusal box and the log say of the fault.
const char* RecordFaultText(RecordFault fault);

// The disc of a marked record: its first field without the "&" marker and trimmed of blanks, as the
// record check reads the field.
std::string RecordDisc(const std::string& record, const LeadByteTable& lead);

// An install record read once, for the plan, the runner and the log.
struct InstallRecord {
    RecordFault fault = RecordFault::None; // the rest is read all the same, as far as it goes
    std::string marked; // the copy ExpandMacros has marked; the installed check reads its key
    std::string disc;   // its one digit
    std::string key;    // the expanded second field: "HKEY_LOCAL_MACHINE\Software\..."
    int runMode = kRunNothing;
    bool restart = false;
    std::string program;    // relative to the program folder, trimmed; macros in it are not expanded
    std::string parameters; // trimmed, with the quiet form after them when there is one
};
InstallRecord ReadInstallRecord(const std::string& stored, const std::string& quietForm,
                                const MacroValues& values, const LeadByteTable& lead);

struct DiscPrompt {
    bool promptTextBroken = false; // the text lacked "%1": report it; the record is not run
    bool ask = false;              // show text and let the user answer OK or Cancel
    std::string text;
};

// disc: the current disc ("&" and its number), changed to the record's disc (RecordDisc) when that
// differs.
// promptText: Language.ini [SOFTWARE] CHANGCD; "%1" stands for the disc number. The text is only
// ever substituted, never used as a format.
DiscPrompt PrepareDiscPrompt(std::string& disc, const std::string& record, const std::string& promptText,
                             const LeadByteTable& lead);
