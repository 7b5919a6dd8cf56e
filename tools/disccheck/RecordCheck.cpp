#include "tools/disccheck/RecordCheck.h"

#include "components/setupstub/SetupOptions.h"
#include "install/config/InstallKeyPath.h"
#include "install/config/Macros.h"
#include "install/config/MultiByteText.h"
#include "install/runner/SetupRecord.h"
#include "tools/disccheck/WholeNumber.h"

#include <cstdint>
#include <vector>

namespace {

std::vector<std::string> Fields(const std::string& record, const LeadByteTable& lead) {
    std::vector<std::string> fields;
    size_t begin = 0;
    for (;;) {
        const size_t comma = FindInText(record, ',', begin, lead);
        fields.push_back(
            record.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
        if (comma == std::string::npos)
            return fields;
        begin = comma + 1;
    }
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return UpperCase(a, LeadByteTable()) == UpperCase(b, LeadByteTable());
}

// The sample disc's setup stand-in says on its command line which key it writes: compare it with
// the key the installed check reads. Other setup programs cannot be told apart, and are skipped.
void CheckSetupWritesTheKey(DiscContext& context, const std::string& shown, int line, const std::string& name,
                            const std::string& parameters, const InstallKeyPath& key, RecordKind kind,
                            int runMode) {
    SetupOptions options;
    if (!ParseSetupOptions(parameters, options).empty() || options.root == SetupOptions::Root::None)
        return;
    const bool sameRoot =
        (options.root == SetupOptions::Root::LocalMachine) == (key.root == RegistryRoot::LocalMachine);
    if (!sameRoot || !SameIgnoringCase(options.keyPath, key.key))
        context.findings.Warning(shown, line,
                                 name + ": its setup writes the key " + Quoted(options.keyPath) +
                                     (sameRoot ? "" : " under another root") + ", not " + Quoted(key.key) +
                                     " that the installed check reads: it never counts as installed");
    else if (kind == RecordKind::Device && !options.writeInstalled)
        context.findings.Warning(shown, line,
                                 name + ": its setup does not write INSTALLED, which the driver's installed "
                                        "check demands: it never counts as installed");
    if (runMode == kRunUntilMessage && !options.notify)
        context.findings.Warning(shown, line,
                                 name +
                                     ": run mode 0 waits for the completion message, which its setup never "
                                     "sends (no /NOTIFY): the installer waits until it is ended");
}

} // namespace

bool AsksForRestart(const std::string& record, const LeadByteTable& lead) {
    std::string expanded = record;
    ExpandMacros(expanded, MacroValues{}, lead);
    return RestartFlagSet(expanded, lead);
}

void CheckInstallRecord(DiscContext& context, const DiscIniFile& file, const std::string& section,
                        const std::string& key, RecordKind kind, int languageCode) {
    const LeadByteTable& lead = file.store.LeadBytes();
    const std::string record = file.Text(section, key);
    const int line = file.LineOf(section, key);
    const std::string name = "[" + section + "] " + key;
    Findings& findings = context.findings;
    const std::vector<std::string> fields = Fields(record, lead);
    if (fields.size() < 5) {
        findings.Error(file.shown, line,
                       name + " has " + std::to_string(fields.size()) +
                           " fields; an install record needs six: disc, registry key, run mode, restart, "
                           "program, parameters");
        return;
    }
    if (fields.size() == 5)
        findings.Warning(file.shown, line,
                         name + " has no parameters field: the program gets its own path as parameters");

    const std::string& disc = fields[0];
    const bool discDigit = disc.size() == 1 && disc[0] >= '1' && disc[0] <= '9';
    if (!discDigit)
        findings.Error(file.shown, line,
                       name + ": the disc number " + Quoted(disc) + " is not one digit from 1 to 9");

    const std::string& restart = fields[3];
    if (restart != "0" && restart != "1")
        findings.Warning(file.shown, line,
                         name + ": the restart flag " + Quoted(restart) + " is neither 1 nor 0");

    // The runner's own expansion, with stand-in folders: what matters is which key and which
    // program come out of it.
    MacroValues values{"C:", "C:\\Program Files", "C:\\Program Files\\Product", languageCode, ""};
    std::string expanded = record;
    std::string program = ExpandMacros(expanded, values, lead);
    TrimBlanks(program);
    const std::optional<InstallKeyPath> keyPath = FindInstallKeyPath(expanded, lead);
    const int runMode = RunModeOf(expanded, lead);
    const std::string& mode = fields[2];
    if (mode.size() != 1 || mode[0] < '0' || mode[0] > '9')
        findings.Error(file.shown, line,
                       name + ": the run mode " + Quoted(mode) + " is read as " + std::to_string(runMode) +
                           "; write 0 (wait for the completion message) or 1 (wait for the program to end)");
    else if (runMode != kRunUntilMessage && runMode != kRunUntilProcessEnds)
        findings.Warning(file.shown, line, name + ": run mode " + mode + " never starts the setup program");
    if (!keyPath)
        findings.Error(file.shown, line,
                       name + ": the registry key " + Quoted(fields[1]) +
                           " does not start with %4\\ (current user) or %5\\ (local machine) and a key: "
                           "the software never counts as installed");

    if (program.empty()) {
        findings.Error(file.shown, line, name + " names no setup program");
    } else {
        if (program.find('%') != std::string::npos)
            findings.Warning(file.shown, line,
                             name + ": macros in the program field " + Quoted(program) + " are not expanded");
        if (!context.disc.IsFile(program, file.codePage)) {
            if (!discDigit || disc == "1")
                findings.Error(file.shown, line,
                               name + ": the setup program " + Quoted(program) + " is not on the disc");
            else
                findings.Warning(file.shown, line,
                                 name + ": the setup program " + Quoted(program) +
                                     " is not in this folder (it is on disc " + disc + ")");
        }
    }

    std::string tail;
    for (size_t i = 5; i < fields.size(); ++i)
        tail += fields[i];
    if (FindInText(tail, "%1", 0, lead) != std::string::npos)
        findings.Warning(file.shown, line,
                         name +
                             ": \"%1\" in the parameters is not replaced; it makes \"%6\" the Windows drive "
                             "and keeps \"%2\" and \"%3\" from being expanded");
    if (keyPath) {
        std::string parameters = SetupParameters(expanded, lead);
        TrimBlanks(parameters);
        CheckSetupWritesTheKey(context, file.shown, line, name, parameters, *keyPath, kind, runMode);
    }
}

void CheckSize(DiscContext& context, const DiscIniFile& file, const std::string& section,
               const std::string& key) {
    const std::string sizes = file.Text(section, key);
    const std::string name = "[" + section + "] " + key + " " + Quoted(sizes);
    const int line = file.LineOf(section, key);
    if (!IsWholeNumber(sizes))
        context.findings.Error(file.shown, line, name + " is not a number of megabytes");
    else if (sizes.find_first_not_of('0') != std::string::npos &&
             (sizes.size() - sizes.find_first_not_of('0') > 10 ||
              std::stoll(sizes.substr(sizes.find_first_not_of('0'))) > INT32_MAX))
        context.findings.Warning(
            file.shown, line, name + " is more than the installer can hold: it counts 2147483647 megabytes");
}
