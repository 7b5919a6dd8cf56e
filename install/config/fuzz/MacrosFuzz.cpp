// Install records, installation paths and model-name texts of any content.
#include "install/config/Macros.h"
#include "install/config/tests/CodePage932.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    MacroValues values;
    values.windowsDrive = "C:";
    values.programFiles = "C:\\Program Files";
    values.installPath = "%3\\%2";
    values.languageCode = 1041;
    values.languageSecond = input.substr(0, 6);
    for (const LeadByteTable& lead : {LeadByteTable(), CodePage932()}) {
        std::string record = input;
        std::string program = ExpandMacros(record, values, lead);
        if (input.empty() && !(record.empty() && program.empty()))
            std::abort();
        std::string path = input;
        ExpandInstallPath(path, "C:", "%1%2", lead);
        std::string text = input;
        ExpandModelNames(text, input, lead);
        TrimBlanks(text);
    }
    return 0;
}
