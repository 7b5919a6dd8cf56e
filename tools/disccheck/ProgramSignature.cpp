#include "tools/disccheck/ProgramSignature.h"

#include "tools/disccheck/DerReader.h"
#include "tools/disccheck/MessageDigest.h"

#include <algorithm>
#include <optional>

namespace {

using State = ProgramSignature::State;

// PKCS #7 signed data, and Authenticode's indirect data content within it.
constexpr std::string_view kSignedDataOid = "\x2A\x86\x48\x86\xF7\x0D\x01\x07\x02";
constexpr std::string_view kIndirectDataOid = "\x2B\x06\x01\x04\x01\x82\x37\x02\x01\x04";
constexpr std::string_view kSha1Oid = "\x2B\x0E\x03\x02\x1A";
constexpr std::string_view kSha256Oid = "\x60\x86\x48\x01\x65\x03\x04\x02\x01";

constexpr uint16_t kCertificateRevision1 = 0x0100;
constexpr uint16_t kCertificateRevision2 = 0x0200;
constexpr uint16_t kPkcsSignedData = 0x0002;

class FileBytes {
  public:
    explicit FileBytes(std::istream& file) : m_file(file) {
        m_file.seekg(0, std::ios::end);
        const std::streamoff end = m_file.tellg();
        m_size = end > 0 ? static_cast<uint64_t>(end) : 0;
    }
    uint64_t Size() const { return m_size; }

    std::optional<std::string> Read(uint64_t offset, uint64_t size) {
        if (offset > m_size || size > m_size - offset)
            return std::nullopt;
        std::string bytes(static_cast<size_t>(size), '\0');
        m_file.clear();
        m_file.seekg(static_cast<std::streamoff>(offset));
        if (!m_file.read(bytes.data(), static_cast<std::streamsize>(size)))
            return std::nullopt;
        return bytes;
    }

    bool Hash(MessageDigest& digest, uint64_t offset, uint64_t size) {
        constexpr uint64_t kBlock = 64 * 1024;
        while (size > 0) {
            const uint64_t take = std::min(size, kBlock);
            const std::optional<std::string> bytes = Read(offset, take);
            if (!bytes)
                return false;
            digest.Update(bytes->data(), bytes->size());
            offset += take;
            size -= take;
        }
        return true;
    }

  private:
    std::istream& m_file;
    uint64_t m_size = 0;
};

uint32_t Little(const std::string& bytes, size_t offset, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

// "1.2.840.113549.2.5" for the bytes of an object identifier.
std::string OidText(std::string_view oid) {
    if (oid.empty())
        return "?";
    const int first = static_cast<uint8_t>(oid[0]);
    const int top = std::min(first / 40, 2);
    std::string text = std::to_string(top) + "." + std::to_string(first - top * 40);
    uint64_t arc = 0;
    for (size_t i = 1; i < oid.size(); ++i) {
        arc = arc << 7 | (static_cast<uint8_t>(oid[i]) & 0x7F);
        if (!(oid[i] & 0x80)) {
            text += "." + std::to_string(arc);
            arc = 0;
        }
    }
    return text;
}

ProgramSignature Unreadable(const std::string& why) {
    return {State::Unreadable, why};
}

struct SignedDigest {
    std::string_view algorithm; // object identifier
    std::string_view digest;
};

// The digest of SpcIndirectDataContent in a PKCS #7 ContentInfo holding SignedData.
std::optional<SignedDigest> ReadSignedDigest(std::string_view pkcs7) {
    DerReader outer(pkcs7);
    const auto contentInfo = outer.Next(der::kSequence);
    if (!contentInfo)
        return std::nullopt;
    DerReader info(contentInfo->contents);
    const auto type = info.Next(der::kObjectId);
    const auto explicitContent = info.Next(der::kContext0);
    if (!type || type->contents != kSignedDataOid || !explicitContent)
        return std::nullopt;
    DerReader content(explicitContent->contents);
    const auto signedData = content.Next(der::kSequence);
    if (!signedData)
        return std::nullopt;
    DerReader fields(signedData->contents);
    if (!fields.Next(der::kInteger) || !fields.Next(der::kSet))
        return std::nullopt;
    const auto encapsulated = fields.Next(der::kSequence);
    if (!encapsulated)
        return std::nullopt;
    // The rest of SignedData must be whole too: a signature whose signer's part is lost is as
    // damaged as one whose digest is.
    fields.Next(der::kContext0); // certificates
    fields.Next(der::kContext1); // revocation lists
    const auto signerInfos = fields.Next(der::kSet);
    if (!signerInfos || !DerReader(signerInfos->contents).Next(der::kSequence) || !fields.AtEnd())
        return std::nullopt;
    DerReader inner(encapsulated->contents);
    const auto innerType = inner.Next(der::kObjectId);
    const auto innerContent = inner.Next(der::kContext0);
    if (!innerType || innerType->contents != kIndirectDataOid || !innerContent)
        return std::nullopt;
    DerReader indirectReader(innerContent->contents);
    const auto indirect = indirectReader.Next(der::kSequence);
    if (!indirect)
        return std::nullopt;
    DerReader indirectFields(indirect->contents);
    const auto digestInfo =
        indirectFields.Next(der::kSequence) ? indirectFields.Next(der::kSequence) : std::nullopt;
    if (!digestInfo)
        return std::nullopt;
    DerReader digestFields(digestInfo->contents);
    const auto algorithmIdentifier = digestFields.Next(der::kSequence);
    const auto digest = digestFields.Next(der::kOctetString);
    if (!algorithmIdentifier || !digest)
        return std::nullopt;
    const auto algorithm = DerReader(algorithmIdentifier->contents).Next(der::kObjectId);
    if (!algorithm)
        return std::nullopt;
    return SignedDigest{algorithm->contents, digest->contents};
}

} // namespace

ProgramSignature CheckProgramSignature(std::istream& stream) {
    FileBytes file(stream);
    const std::optional<std::string> dosHeader = file.Read(0, 64);
    if (!dosHeader || dosHeader->compare(0, 2, "MZ") != 0)
        return {};
    const uint32_t peOffset = Little(*dosHeader, 0x3C, 4);
    // Signature, file header and the optional header as far as its data directories.
    const std::optional<std::string> fileHeader = file.Read(peOffset, 24);
    if (!fileHeader || fileHeader->compare(0, 4, std::string("PE\0\0", 4)) != 0)
        return {};
    const uint32_t optionalSize = Little(*fileHeader, 20, 2);
    const uint64_t optionalOffset = uint64_t(peOffset) + 24;
    const std::optional<std::string> optional = file.Read(optionalOffset, optionalSize);
    if (!optional || optionalSize < 2)
        return {};
    const uint32_t magic = Little(*optional, 0, 2);
    if (magic != 0x10B && magic != 0x20B)
        return {};
    const size_t directories = magic == 0x10B ? 96 : 112;
    const size_t certificateEntry = directories + 4 * 8; // the fifth data directory
    if (optionalSize < directories || Little(*optional, directories - 4, 4) < 5 ||
        optionalSize < certificateEntry + 8)
        return {State::Unsigned, ""};
    const uint32_t tableOffset = Little(*optional, certificateEntry, 4);
    const uint32_t tableSize = Little(*optional, certificateEntry + 4, 4);
    if (tableOffset == 0 && tableSize == 0)
        return {State::Unsigned, ""};
    if (uint64_t(tableOffset) + tableSize > file.Size())
        return Unreadable("its certificate table runs past the end of the file");
    const std::optional<std::string> certificateHeader = file.Read(tableOffset, 8);
    if (tableSize < 8 || !certificateHeader)
        return Unreadable("its certificate table is too short to hold a signature");
    const uint32_t certificateLength = Little(*certificateHeader, 0, 4);
    const uint32_t revision = Little(*certificateHeader, 4, 2);
    const uint32_t certificateType = Little(*certificateHeader, 6, 2);
    if (certificateLength < 8 || certificateLength > tableSize)
        return Unreadable("its signature's length does not fit its certificate table");
    if ((revision != kCertificateRevision1 && revision != kCertificateRevision2) ||
        certificateType != kPkcsSignedData)
        return Unreadable("its certificate table holds no Authenticode signature");
    const std::optional<std::string> pkcs7 = file.Read(uint64_t(tableOffset) + 8, certificateLength - 8);
    const std::optional<SignedDigest> signedDigest = pkcs7 ? ReadSignedDigest(*pkcs7) : std::nullopt;
    if (!signedDigest)
        return Unreadable("its signature is not a valid PKCS #7 Authenticode signature");
    MessageDigest::Kind kind;
    if (signedDigest->algorithm == kSha1Oid)
        kind = MessageDigest::Kind::Sha1;
    else if (signedDigest->algorithm == kSha256Oid)
        kind = MessageDigest::Kind::Sha256;
    else
        return {State::UnknownDigest, OidText(signedDigest->algorithm)};
    if (signedDigest->digest.size() != (kind == MessageDigest::Kind::Sha1 ? 20u : 32u))
        return Unreadable("its signature's digest has the wrong length");

    // The image digest: the file as it lies, less the checksum, the certificate table entry and
    // the table itself, as the signing tools hash it. (Hashing section by section would pass over
    // the gap a section leaves when its raw size is not padded to the file alignment, as the
    // resource section of a MinGW program is not.) Bytes added after the table stay under the
    // digest, so that they count as a change.
    const uint64_t checksumAt = optionalOffset + 64;
    const uint64_t entryAt = optionalOffset + certificateEntry;
    if (entryAt + 8 > tableOffset)
        return Unreadable("its certificate table overlaps its headers");
    MessageDigest digest(kind);
    const uint64_t tableEnd = uint64_t(tableOffset) + tableSize;
    const bool read = file.Hash(digest, 0, checksumAt) &&
                      file.Hash(digest, checksumAt + 4, entryAt - checksumAt - 4) &&
                      file.Hash(digest, entryAt + 8, tableOffset - entryAt - 8) &&
                      file.Hash(digest, tableEnd, file.Size() - tableEnd);
    if (!read)
        return Unreadable("the file cannot be read");
    return {digest.Finish() == signedDigest->digest ? State::Matches : State::Changed, ""};
}
