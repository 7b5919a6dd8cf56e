#pragma once
// Waiting for something another process does: poll in short steps until it holds or the deadline passes.

#include <functional>

namespace testsupport {

// Time-outs in milliseconds.
constexpr unsigned defaultTimeoutMs = 10000;

// True as soon as condition() is true; false when it still is not at the deadline. The condition is
// checked at least once, and once more at the deadline.
bool waitUntil(const std::function<bool()>& condition, unsigned timeoutMs = defaultTimeoutMs);

} // namespace testsupport
