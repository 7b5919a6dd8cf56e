// The signature check on any file. An input that is no PE image is set as the certificate table of
// a small one, so that the fuzzer spends its time in the table and the PKCS #7 reading.
#include "tools/disccheck/ProgramSignature.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

void Put32(std::string& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>(value >> (8 * i));
}

// DOS header, PE signature, file header and a PE32 optional header with sixteen data directories,
// the certificate table after the headers.
std::string WithCertificateTable(const std::string& table) {
    constexpr size_t kPe = 0x40, kOptional = kPe + 24, kHeaders = 0x200;
    std::string image(kHeaders, '\0');
    image[0] = 'M', image[1] = 'Z';
    Put32(image, 0x3C, kPe);
    image.replace(kPe, 4, std::string("PE\0\0", 4));
    image[kPe + 4] = 0x4C, image[kPe + 5] = 0x01; // i386
    image[kPe + 20] = static_cast<char>(0xE0);    // optional header of 224 bytes
    image[kOptional] = 0x0B, image[kOptional + 1] = 0x01;
    Put32(image, kOptional + 60, kHeaders);
    Put32(image, kOptional + 92, 16);
    Put32(image, kOptional + 128, kHeaders);
    Put32(image, kOptional + 132, static_cast<uint32_t>(table.size()));
    return image + table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream file(input.compare(0, 2, "MZ") == 0 ? input : WithCertificateTable(input));
    CheckProgramSignature(file);
    return 0;
}
