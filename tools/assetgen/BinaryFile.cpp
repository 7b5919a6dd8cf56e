/*
 * Replaces the contents of a file with a byte buffer and reports a failed open, write or flush as
 * false.
 */
#include "tools/assetgen/AssetWriters.h"

#include <fstream>

namespace assetgen {

bool WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

} // namespace assetgen
