#include "install/screens/SetupRecord.h"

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
    if (disc.empty() || disc.find_first_not_of("0123456789") != std::string::npos)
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

DiscPrompt PrepareDiscPrompt(std::string& disc, const std::string& record, const std::string& promptText,
                             const LeadByteTable& lead) {
    DiscPrompt prompt;
    prompt.text = promptText;
    if (FindInText(prompt.text, "%1", 0, lead) == std::string::npos) {
        prompt.promptTextBroken = true;
        prompt.text += "%1";
        return prompt;
    }
    if (disc.empty() || FindInText(record, disc, 0, lead) != std::string::npos)
        return prompt;
    const size_t amp = FindInText(record, '&', 0, lead);
    std::string number;
    if (amp != std::string::npos && amp + 1 < record.size())
        number = record.substr(amp + 1, CharLength(record, amp + 1, lead));
    disc = "&" + number;
    ReplaceAll(prompt.text, "%1", number, lead);
    prompt.ask = true;
    return prompt;
}
