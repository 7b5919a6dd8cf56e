#include "install/screens/ApplicationRows.h"

#include "install/config/CommaParts.h"
#include "install/config/DecimalText.h"
#include "install/config/Macros.h"
#include "install/config/MultiByteText.h"

std::vector<std::string> ApplicationNames(const std::string& list, const LeadByteTable& lead) {
    std::vector<std::string> names;
    for (size_t position = 0; position < list.size();) {
        const size_t comma = FindInText(list, ',', position, lead);
        std::string name =
            list.substr(position, comma == std::string::npos ? std::string::npos : comma - position);
        position = comma == std::string::npos ? list.size() : comma + 1;
        if (!TrimBlanks(name).empty())
            names.push_back(name);
    }
    return names;
}

ApplicationRowText ReadApplicationRowText(const std::string& text, bool customList,
                                          const LeadByteTable& lead) {
    ApplicationRowText row;
    std::string rest = text;
    if (customList) {
        // "flag,label,description": a one-character first part is the flag; "1" makes the row required.
        const std::string first = TextBeforeFirstComma(rest, lead);
        if (!first.empty() && CharLength(first, 0, lead) == first.size()) {
            row.hasFlag = true;
            row.flag = ReadDecimal(first);
            rest = TextAfterFirstComma(rest, lead);
        }
    }
    row.label = TextBeforeFirstComma(rest, lead);
    return row;
}
