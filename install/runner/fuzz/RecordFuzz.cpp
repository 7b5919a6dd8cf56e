// Install records of any content through the record check and the reading of an accepted record.
// A record the check accepts names one digit as its disc, and the disc prompt asks for that digit.
#include "install/config/CommaParts.h"
#include "install/config/Macros.h"
#include "install/config/tests/CodePage932.h"
#include "install/runner/SetupRecord.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string stored(reinterpret_cast<const char*>(data), size);
    MacroValues values;
    values.windowsDrive = "C:";
    values.programFiles = "C:\\Program Files";
    values.installPath = "C:\\Scan";
    values.languageCode = 1041;
    for (const LeadByteTable& lead : {LeadByteTable(), CodePage932()}) {
        const InstallRecord record = ReadInstallRecord(stored, "/S", values, lead);
        if (record.fault != RecordFault::None)
            continue;
        std::string field = CommaFields(stored, 1, lead)[0];
        TrimBlanks(field);
        if (record.disc.size() != 1 || record.disc[0] < '0' || record.disc[0] > '9' || record.disc != field)
            std::abort();
        if (record.program.empty())
            std::abort();
        std::string disc = record.disc == "1" ? "&2" : "&1";
        const DiscPrompt prompt = PrepareDiscPrompt(disc, record.marked, "Insert disc %1.", lead);
        if (!prompt.ask || prompt.text != "Insert disc " + record.disc + "." || disc != "&" + record.disc)
            std::abort();
    }
    return 0;
}
