#include "install/screens/DescriptionBoxLook.h"

#include "install/config/DecimalText.h"
#include "install/config/MultiByteText.h"

#include <vector>

DescriptionBoxLook ParseDescriptionBoxLook(const std::string& value, const LeadByteTable& lead) {
    std::vector<int> numbers;
    for (size_t from = 0; numbers.size() < 11;) {
        const size_t comma = FindInText(value, ',', from, lead);
        // The last number runs to the end of the text.
        numbers.push_back(ReadDecimal(value, from, numbers.size() == 10 ? std::string::npos : comma));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    numbers.resize(11, 0);
    const auto colour = [&](size_t first) {
        return static_cast<uint32_t>(numbers[first] & 0xFF) |
               static_cast<uint32_t>(numbers[first + 1] & 0xFF) << 8 |
               static_cast<uint32_t>(numbers[first + 2] & 0xFF) << 16;
    };
    DescriptionBoxLook look;
    look.textColour = colour(0);
    look.fillColour = colour(3);
    look.borderColour = colour(6);
    look.cornerWidth = numbers[9];
    look.cornerHeight = numbers[10];
    return look;
}
