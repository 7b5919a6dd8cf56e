// Section lines as the private-profile call could return them, read in both a single-byte and a
// double-byte code page.
#include "install/config/IniStore.h"
#include "install/config/MultiByteText.h"
#include "install/config/tests/CodePage932.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    for (const LeadByteTable& lead : {LeadByteTable(), CodePage932()}) {
        IniStore store(lead);
        store.AddSectionLines(std::string(bytes, size < 8 ? size : 8), bytes, size);
        for (const auto& section : store.Sections()) {
            if (UpperCase(section.first, lead) != section.first)
                std::abort();
            for (const auto& entry : section.second) {
                if (UpperCase(entry.first, lead) != entry.first)
                    std::abort();
            }
        }
    }
    return 0;
}
