#include "install/screens/SetupRecord.h"

#include "install/config/DecimalText.h"
#include "install/config/MultiByteText.h"

int RunModeOf(const std::string& record, const LeadByteTable& lead) {
    const size_t at = FindInText(record, '@', 0, lead);
    if (at == std::string::npos)
        return kRunNothing;
    return ReadDecimal(record.substr(at + 1, 3));
}

bool RestartFlagSet(const std::string& record, const LeadByteTable& lead) {
    return FindInText(record, "#1", 0, lead) != std::string::npos;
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
