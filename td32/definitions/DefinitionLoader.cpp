#include "td32/definitions/DefinitionLoader.h"

#include "td32/definitions/AppDefinition.h"
#include "td32/definitions/DefinitionSort.h"
#include "td32/definitions/ProgramCommandLine.h"
#include "td32/definitions/ProgramStart.h"
#include "td32/registry/CommaList.h"
#include "td32/registry/RegistryReference.h"
#include "td32/registry/RegistryValues.h"
#include "td32/registry/StoredText.h"
#include "td32/startup/ProgramFiles.h"
#include "td32/startup/ProgramState.h"

namespace {

const size_t LongTextCapacity = 500;
const char DefinitionsKeyName[] = "Application Definition";

enum class Root { Replacer, Trigdesk };

// The definition's test command with its key path as argument, run to its end.
void RunTestCommand(const char* command, const char* keyPath) {
    PROCESS_INFORMATION process;
    if (!StartProgram(ProgramCommandLine(command, keyPath, IsExistingFile(command)), process)) {
        return;
    }
    WaitAnsweringSentMessages(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The program found through "Key" (sub-key under HKLM, optionally a comma and a value name),
// resolved, when it exists.
bool ProgramFromKey(char* keyText, char (&found)[DefinitionTextCapacity]) {
    int tokens = SplitCommaList(keyText);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyText, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    const char* valueName = tokens > 1 ? NextCommaToken(keyText) : nullptr;
    bool read = ReadString(key, valueName, found, sizeof found);
    RegCloseKey(key);
    return read && ProgramExists(found);
}

// Fills `record.program` from "Key" or "Program"; stays empty when neither gives an existing one.
void FindProgram(HKEY definition, AppDefinition& record) {
    char text[LongTextCapacity] = "";
    if (ReadString(definition, "Key", text, sizeof text)) {
        char found[DefinitionTextCapacity] = "";
        if (!ProgramFromKey(text, found)) {
            return;
        }
        // With "Program" set as well, that text is what runs and the found path is handed over as "App".
        if (ReadString(definition, "Program", record.program, sizeof record.program)) {
            WriteString(definition, "App", found);
        } else {
            CopyBoundedText(record.program, sizeof record.program, found);
        }
        return;
    }
    char program[DefinitionTextCapacity] = "";
    if (ReadString(definition, "Program", text, sizeof text) &&
        CopyBoundedText(program, sizeof program, text) && ProgramExists(program)) {
        CopyBoundedText(record.program, sizeof record.program, program);
    }
}

// A replacer's definition is handed its own command line, marked with " /G", instead of its key.
bool SetReplacerKeyPath(HKEY definition, AppDefinition& record) {
    char commandLine[DefinitionTextCapacity] = "";
    ReadString(definition, "Command Line", commandLine, sizeof commandLine);
    ResolveRegistryReference(commandLine);
    return FormatBounded(record.keyPath, sizeof record.keyPath, "%s /G", commandLine);
}

enum class Outcome { Dropped, Panel, Hidden };

Outcome ReadDefinition(HKEY definition, Root root, const char* resetPanel, AppDefinition& record) {
    if (!FormatBounded(record.keyPath, sizeof record.keyPath, "%s\\%s\\%s", TrigdeskPath, DefinitionsKeyName,
                       record.name)) {
        return Outcome::Dropped;
    }
    char testCommand[LongTextCapacity] = "";
    if (ReadString(definition, "TestExist", testCommand, sizeof testCommand)) {
        RunTestCommand(testCommand, record.keyPath);
    }
    FindProgram(definition, record);

    Outcome outcome = Outcome::Hidden;
    if (record.program[0] != '\0') {
        DWORD taskBar = 0;
        if (root == Root::Trigdesk && ReadDword(definition, "Task Bar", taskBar) && taskBar != 0) {
            outcome = Outcome::Panel;
        }
    } else if (HasMfpFeature() && HasButtonInfoFeature()) {
        CopyBoundedText(record.program, sizeof record.program, resetPanel);
    }
    if (record.program[0] == '\0') {
        return Outcome::Dropped;
    }

    DWORD value = 1;
    ReadDword(definition, "AppendKeyPath", value);
    record.appendKeyPath = value;
    value = 0;
    ReadDword(definition, "Button ID", value);
    record.buttonId = value;
    value = 0;
    ReadDword(definition, "Order", value);
    record.order = value;
    value = 0;
    ReadDword(definition, "GrayOutBtn", value);
    record.grayed = value;
    if (!ReadString(definition, "Tooltip", record.tooltip, sizeof record.tooltip)) {
        CopyBoundedText(record.tooltip, sizeof record.tooltip, record.name);
    }
    ReadString(definition, "Property", record.property, sizeof record.property);
    if (root == Root::Replacer && !SetReplacerKeyPath(definition, record)) {
        return Outcome::Dropped;
    }
    return outcome;
}

// False when a list could not grow: then both lists are emptied.
bool LoadRoot(HKEY rootKey, Root root, const char* resetPanel) {
    HKEY definitions = nullptr;
    if (RegOpenKeyExA(rootKey, DefinitionsKeyName, 0, KEY_READ | KEY_WRITE, &definitions) != ERROR_SUCCESS) {
        return true;
    }
    bool stored = true;
    for (DWORD index = 0; stored; ++index) {
        AppDefinition record = {};
        DWORD nameLength = sizeof record.name;
        if (RegEnumKeyExA(definitions, index, record.name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        HKEY definition = nullptr;
        if (RegOpenKeyExA(definitions, record.name, 0, KEY_READ | KEY_WRITE, &definition) != ERROR_SUCCESS) {
            break;
        }
        Outcome outcome = ReadDefinition(definition, root, resetPanel, record);
        RegCloseKey(definition);
        if (outcome != Outcome::Dropped) {
            stored =
                AppendDefinition(outcome == Outcome::Panel ? PanelDefinitions : HiddenDefinitions, record);
        }
    }
    RegCloseKey(definitions);
    if (!stored) {
        ReleaseDefinitions(PanelDefinitions);
        ReleaseDefinitions(HiddenDefinitions);
    }
    return stored;
}

} // namespace

void LoadDefinitions(const char* resetPanel) {
    if (ReplacerMode && !LoadRoot(ReplacerKey, Root::Replacer, resetPanel)) {
        return;
    }
    if (!LoadRoot(TrigdeskKey, Root::Trigdesk, resetPanel)) {
        return;
    }
    SortPanelDefinitions();
}
