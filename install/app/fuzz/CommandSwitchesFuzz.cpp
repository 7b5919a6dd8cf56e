// Command lines of any content: the switches are refused with a reason, or every value they give
// is free of quotes, and the switches passed on to a restarted installer read back the same.
#include "install/app/CommandSwitches.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool HoldsQuote(const std::string& value) {
    return value.find('"') != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const ParsedCommandLine parsed = ParseCommandLine(line);
    if (!parsed.error.empty())
        return 0;
    const CommandSwitches& s = parsed.switches;
    bool quoted = HoldsQuote(s.model) || HoldsQuote(s.language) || HoldsQuote(s.folder) || HoldsQuote(s.log);
    for (const std::string& app : s.apps)
        quoted = quoted || HoldsQuote(app) || app.empty();
    if (quoted)
        std::abort();
    const ParsedCommandLine again = ParseCommandLine(parsed.switchText);
    if (!again.error.empty() || again.switchText != parsed.switchText || !again.remainder.empty())
        std::abort();
    return 0;
}
