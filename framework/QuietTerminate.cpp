// The handler of an exception nobody catches: the program ends as abort() ends it. The runtime's
// own handler prints the exception's demangled type to a console that a GUI program does not have,
// and brings the whole name demangler into every program linked statically with it.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
