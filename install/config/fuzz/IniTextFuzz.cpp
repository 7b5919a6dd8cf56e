// A disc's INI file as its text, read the way the profile calls read it: every entry the store
// keeps knows a line of the file, and that line exists.
#include "install/config/IniText.h"
#include "install/config/tests/CodePage932.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n') +
                                       std::count(text.begin(), text.end(), '\r')) +
                      1;
    for (const LeadByteTable& lead : {LeadByteTable(), CodePage932()}) {
        IniStore store(lead);
        LoadIniText(store, text);
        for (const auto& [section, keys] : store.Sections()) {
            const int header = store.LineOf(section);
            if (header < 1 || header > lines)
                std::abort();
            for (const auto& entry : keys) {
                const int line = store.LineOf(section, entry.first);
                if (line <= header || line > lines)
                    std::abort();
            }
        }
    }
    return 0;
}
