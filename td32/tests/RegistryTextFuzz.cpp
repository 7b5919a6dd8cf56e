// Registry texts are outside input: splitting, reference parsing and stored-text acceptance must
// stay inside their buffers and keep their promises for any bytes.
#include "td32/registry/CommaList.h"
#include "td32/registry/RegistryReferenceText.h"
#include "td32/registry/StoredText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the capacity of the destination buffer.
    const size_t capacity = 1 + data[0];
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;

    std::vector<char> stored(capacity, '#');
    if (AcceptStoredText(text, length, stored.data(), stored.size())) {
        Require(std::find(stored.begin(), stored.end(), '\0') != stored.end());
        Require(stored[0] != ' ' && stored[0] != '\0');
    } else {
        Require(std::all_of(stored.begin(), stored.end(), [](char c) { return c == '#'; }));
    }

    std::vector<char> terminated(text, text + length);
    terminated.push_back('\0');
    const size_t textLength = std::strlen(terminated.data());
    const char* end = terminated.data() + terminated.size();

    RegistryReferenceParts parts;
    if (ParseRegistryReference(terminated.data(), parts)) {
        Require(parts.root >= 1 && parts.root <= 5);
        Require(parts.subKey > parts.work && parts.valueName > parts.subKey);
        Require(parts.valueName + std::strlen(parts.valueName) < parts.work + sizeof parts.work);
    }

    const size_t commas =
        static_cast<size_t>(std::count(terminated.data(), terminated.data() + textLength, ','));
    int count = SplitCommaList(terminated.data());
    Require(static_cast<size_t>(count) == (textLength == 0 ? 0 : commas + 1));
    const char* token = terminated.data();
    for (int i = 0; i < count; ++i, token = NextCommaToken(token)) {
        Require(token + std::strlen(token) < end);
    }
    return 0;
}
