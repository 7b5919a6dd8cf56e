#include "testsupport/Keys.h"

#include "testsupport/Pointer.h"

namespace testsupport {

bool pressKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments = {"key", "--clearmodifiers"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    return runXdotool(arguments);
}

} // namespace testsupport
