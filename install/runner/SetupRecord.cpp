#include "install/runner/SetupRecord.h"

#include "install/config/CommaParts.h"
#include "install/config/DecimalText.h"
#include "install/config/Macros.h"
#include "install/config/MultiByteText.h"

int RunModeOf(const std::string& record, const LeadByteTable& lead) {
    const size_t at = FindInText(record, '@', 0, lead);
    if (at == std::string::npos)
        return kRunNothing;
    return ReadDecimal(record.substr(at + 1, 3));
}

bool RestartFlagSet(const std::string& record, const LeadByteTable& lead) {
    const std::string restart = CommaFields(record, 4, lead)[3];
    return FindInText(restart, "#1", 0, lead) != std::string::npos;
}

RecordFault CheckRecord(const std::string& record, const LeadByteTable& lead) {
    size_t commas = 0;
    for (size_t at = FindInText(record, ',', 0, lead); at != std::string::npos && commas < 4;
         at = FindInText(record, ',', at + 1, lead))
        ++commas;
    if (commas < 4)
        return RecordFault::TooFewFields;
    std::vector<std::string> fields = CommaFields(record, 5, lead);
    const std::string& disc = TrimBlanks(fields[0]);
    // ExpandMacros marks the field's last character: a second character would be read as the disc.
    if (disc.size() != 1 || disc[0] < '0' || disc[0] > '9')
        return RecordFault::NoDiscNumber;
    if (TrimBlanks(fields[4]).empty())
        return RecordFault::NoProgram;
    return RecordFault::None;
}

const char* RecordFaultText(RecordFault fault) {
    switch (fault) {
    case RecordFault::TooFewFields:
        return "has fewer than five fields";
    case RecordFault::NoDiscNumber:
        return "names no disc number";
    case RecordFault::NoProgram:
        return "names no setup program";
    case RecordFault::None:
        break;
    }
    return "";
}

std::string SetupParameters(const std::string& record, const LeadByteTable& lead) {
    size_t last = std::string::npos;
    for (size_t at = FindInText(record, ',', 0, lead); at != std::string::npos;
         at = FindInText(record, ',', at + 1, lead))
        last = at;
    return last == std::string::npos ? record : record.substr(last + 1);
}

std::string RecordDisc(const std::string& record, const LeadByteTable& lead) {
    std::string field = CommaFields(record, 1, lead)[0];
    const size_t amp = FindInText(field, '&', 0, lead);
    if (amp != std::string::npos)
        field.erase(amp, 1);
    return TrimBlanks(field);
}

InstallRecord ReadInstallRecord(const std::string& stored, const std::string& quietForm,
                                const MacroValues& values, const LeadByteTable& lead) {
    InstallRecord record;
    record.fault = CheckRecord(stored, lead);
    record.marked = stored;
    record.program = ExpandMacros(record.marked, values, lead);
    TrimBlanks(record.program);
    record.disc = RecordDisc(record.marked, lead);
    record.key = CommaFields(record.marked, 2, lead)[1];
    record.runMode = RunModeOf(record.marked, lead);
    record.restart = RestartFlagSet(record.marked, lead);
    record.parameters = SetupParameters(record.marked, lead);
    TrimBlanks(record.parameters);
    std::string quiet = quietForm;
    if (!TrimBlanks(quiet).empty())
        record.parameters += (record.parameters.empty() ? "" : " ") + quiet;
    return record;
}

DiscPrompt PrepareDiscPrompt(std::string& disc, const std::string& record, const std::string& promptText,
                             const LeadByteTable& lead) {
    DiscPrompt prompt;
    prompt.text = promptText;
    if (FindInText(prompt.text, "%1", 0, lead) == std::string::npos) {
        prompt.promptTextBroken = true;
        prompt.text += "%1";
        return prompt;
    }
    const std::string number = RecordDisc(record, lead);
    if (disc.empty() || disc == "&" + number)
        return prompt;
    disc = "&" + number;
    ReplaceAll(prompt.text, "%1", number, lead);
    prompt.ask = true;
    return prompt;
}
