// [COLOR] values and display texts with or without a style prefix.
#include "install/config/StyleText.h"
#include "install/config/tests/CodePage932.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const LeadByteTable& lead : {LeadByteTable(), CodePage932()}) {
        for (const StateLook& look : ParseStyleValue(input, lead)) {
            if (look.colour > 0xFFFFFF)
                std::abort();
        }
        StyledText styled = SplitStylePrefix(input, lead);
        if (styled.text.size() > input.size())
            std::abort();
    }
    return 0;
}
