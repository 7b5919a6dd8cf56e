// The standard library's own errors (a string or vector past its largest size, a bad index, a
// failed allocation, a lock the system refuses) are thrown through these functions, and the program
// catches none of them: each would end the program through the quiet terminate handler. They end it
// the same way here, without the runtime's versions, which bring in its exception classes and, for
// their messages, a second, copy-on-write string type: some 50 KB of a program linked statically.
#include <cstdlib>
#include <stdexcept>

namespace std {

void __throw_bad_exception() {
    std::abort();
}
void __throw_bad_alloc() {
    std::abort();
}
void __throw_bad_array_new_length() {
    std::abort();
}
void __throw_bad_cast() {
    std::abort();
}
void __throw_bad_typeid() {
    std::abort();
}
void __throw_logic_error(const char*) {
    std::abort();
}
void __throw_domain_error(const char*) {
    std::abort();
}
void __throw_invalid_argument(const char*) {
    std::abort();
}
void __throw_length_error(const char*) {
    std::abort();
}
void __throw_out_of_range(const char*) {
    std::abort();
}
void __throw_out_of_range_fmt(const char*, ...) {
    std::abort();
}
void __throw_runtime_error(const char*) {
    std::abort();
}
void __throw_range_error(const char*) {
    std::abort();
}
void __throw_overflow_error(const char*) {
    std::abort();
}
void __throw_underflow_error(const char*) {
    std::abort();
}
void __throw_system_error(int) {
    std::abort();
}

} // namespace std
