// Signatures made by the build's signing script with a certificate made for the test, checked by
// osslsigncode and by disc-check's own reading; then the changes a signed file can suffer.
#include "tools/disccheck/DiscCheck.h"
#include "tools/disccheck/MessageDigest.h"
#include "tools/disccheck/ProgramSignature.h"
#include "tools/disccheck/tests/PeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using State = ProgramSignature::State;

// A failing expectation names the state.
void PrintTo(State state, std::ostream* out) {
    static const char* const kNames[] = {"NotAProgram", "Unsigned",   "Matches",
                                         "Changed",     "Unreadable", "UnknownDigest"};
    *out << kNames[static_cast<int>(state)];
}

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void WriteFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

struct CommandRun {
    int status;
    std::string output; // standard output and error together
};

CommandRun RunCommand(const std::string& command) {
    CommandRun run{-1, ""};
    FILE* pipe = popen(("(" + command + ") 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Hex(const std::string& bytes) {
    std::string text;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        text += digits;
    }
    return text;
}

State StateOf(const std::string& bytes) {
    std::istringstream file(bytes);
    return CheckProgramSignature(file).state;
}

uint32_t Get32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

void Put32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Where a PE32 file's checksum and certificate table entry lie.
size_t ChecksumAt(const std::string& pe) {
    return Get32(pe, 0x3C) + 24 + 64;
}
size_t CertificateEntryAt(const std::string& pe) {
    return Get32(pe, 0x3C) + 24 + 128;
}

// A folder of the test's own with a code-signing certificate made for it, also as a PKCS #12 file
// with a password, as a disc author has it.
class Signer {
  public:
    Signer() : m_folder(fs::temp_directory_path() / ("signing-" + std::to_string(::getpid()))) {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        const std::string folder = m_folder.string();
        const CommandRun made = RunCommand(
            "cd '" + folder +
            "' && openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout key.pem"
            " -out certificate.pem -subj '/CN=Test Disc Author' -addext extendedKeyUsage=codeSigning &&"
            " openssl pkcs12 -export -inkey key.pem -in certificate.pem -out author.pfx -passout pass:" +
            kPassword);
        EXPECT_EQ(made.status, 0) << made.output;
    }
    ~Signer() { fs::remove_all(m_folder); }
    const fs::path& Folder() const { return m_folder; }

    // The build's script, with the author's certificate from the environment.
    CommandRun Sign(const fs::path& file, const std::string& password = kPassword,
                    const std::string& timestamp = "") const {
        setenv("DISC_SIGNING_PFX", (m_folder / "author.pfx").c_str(), 1);
        setenv("DISC_SIGNING_PASSWORD", password.c_str(), 1);
        if (!timestamp.empty())
            setenv("DISC_SIGNING_TIMESTAMP_URL", timestamp.c_str(), 1);
        const CommandRun run = RunCommand(std::string(SIGN_SCRIPT) + " '" + file.string() + "'");
        unsetenv("DISC_SIGNING_PFX");
        unsetenv("DISC_SIGNING_PASSWORD");
        unsetenv("DISC_SIGNING_TIMESTAMP_URL");
        return run;
    }
    // The fixture library signed, as bytes: SHA-256 through the build's script, another digest
    // through osslsigncode itself.
    std::string Signed(const std::string& digest = "sha256") const {
        const fs::path file = m_folder / "program.exe";
        WriteFile(file, LanguageLibrary());
        if (digest == "sha256") {
            const CommandRun run = Sign(file);
            EXPECT_EQ(run.status, 0) << run.output;
        } else {
            const CommandRun run =
                RunCommand("cd '" + m_folder.string() +
                           "' && osslsigncode sign -certs certificate.pem"
                           " -key key.pem -h " +
                           digest + " -in program.exe -out signed.exe && mv signed.exe program.exe");
            EXPECT_EQ(run.status, 0) << run.output;
        }
        return ReadFile(file);
    }
    CommandRun Verify(const fs::path& file) const {
        return RunCommand("osslsigncode verify -CAfile '" + (m_folder / "certificate.pem").string() +
                          "' -in '" + file.string() + "'");
    }

    static constexpr const char* kPassword = "Disc-Author-Pa55";

  private:
    fs::path m_folder;
};

} // namespace

// The standard test vectors; the long ones fed in pieces that straddle the 64-byte blocks.
TEST(MessageDigest, GivesTheStandardDigestsWhateverThePieces) {
    struct Case {
        MessageDigest::Kind kind;
        std::string text;
        const char* digest;
    };
    const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    const std::string million(1000000, 'a');
    const Case cases[] = {
        {MessageDigest::Kind::Sha1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {MessageDigest::Kind::Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {MessageDigest::Kind::Sha1, twoBlocks, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {MessageDigest::Kind::Sha1, million, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {MessageDigest::Kind::Sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {MessageDigest::Kind::Sha256, "abc",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {MessageDigest::Kind::Sha256, twoBlocks,
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {MessageDigest::Kind::Sha256, million,
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        for (size_t piece : {size_t(1), size_t(63), size_t(65), size_t(4096)}) {
            if (piece == 1 && c.text.size() > 1000)
                continue;
            SCOPED_TRACE(std::to_string(c.text.size()) + " bytes in pieces of " + std::to_string(piece));
            MessageDigest digest(c.kind);
            for (size_t at = 0; at < c.text.size(); at += piece)
                digest.Update(c.text.data() + at, std::min(piece, c.text.size() - at));
            EXPECT_EQ(Hex(digest.Finish()), c.digest);
        }
    }
}

// What osslsigncode accepts, the check accepts: both digests, and a file signed a second time
// (the script replaces the signature rather than adding one).
TEST(ProgramSignature, ASignatureOfTheAuthorsCertificateMatchesItsFile) {
    Signer signer;
    const fs::path file = signer.Folder() / "program.exe";
    for (const char* digest : {"sha256", "sha1"}) {
        SCOPED_TRACE(digest);
        WriteFile(file, signer.Signed(digest));
        const CommandRun verified = signer.Verify(file);
        EXPECT_EQ(verified.status, 0) << verified.output;
        EXPECT_EQ(StateOf(ReadFile(file)), State::Matches);
    }
    const CommandRun again = signer.Sign(file);
    ASSERT_EQ(again.status, 0) << again.output;
    const CommandRun verified = signer.Verify(file);
    EXPECT_EQ(verified.status, 0) << verified.output;
    EXPECT_NE(verified.output.find("Number of verified signatures: 1"), std::string::npos) << verified.output;
    EXPECT_EQ(StateOf(ReadFile(file)), State::Matches);
    // A digest the check does not compute is said so, with its name, not taken as a change.
    std::istringstream sha512(signer.Signed("sha512"));
    const ProgramSignature unknown = CheckProgramSignature(sha512);
    EXPECT_EQ(unknown.state, State::UnknownDigest);
    EXPECT_EQ(unknown.detail, "2.16.840.1.101.3.4.2.3");
    EXPECT_EQ(StateOf(LanguageLibrary()), State::Unsigned);
    EXPECT_EQ(StateOf("MZ"), State::NotAProgram);
}

// Each case changes a signed file as a copy, a patch or a damaged disc could; none may crash.
TEST(ProgramSignature, EveryChangeAfterSigningIsCaught) {
    Signer signer;
    const std::string original = signer.Signed();
    const size_t entry = CertificateEntryAt(original);
    const uint32_t table = Get32(original, entry);
    const uint32_t tableSize = Get32(original, entry + 4);
    ASSERT_EQ(uint64_t(table) + tableSize, original.size());
    struct Case {
        const char* name;
        std::function<void(std::string&)> change;
        State expected;
    };
    const Case cases[] = {
        {"checksum rewritten (it is not signed)", [](std::string& f) { Put32(f, ChecksumAt(f), 0x12345678); },
         State::Matches},
        {"one byte of the resources flipped", [](std::string& f) { f[0x200 + 40] ^= 1; }, State::Changed},
        {"one byte of the file header flipped", [](std::string& f) { f[Get32(f, 0x3C) + 8] ^= 1; },
         State::Changed},
        {"bytes added after the signature", [](std::string& f) { f += std::string(8, '\0'); },
         State::Changed},
        {"certificate table entry removed",
         [entry](std::string& f) { Put32(f, entry, 0), Put32(f, entry + 4, 0); }, State::Unsigned},
        {"file cut inside its certificate table", [](std::string& f) { f.resize(f.size() - 100); },
         State::Unreadable},
        {"certificate table longer than the file",
         [entry, tableSize](std::string& f) { Put32(f, entry + 4, tableSize + 8); }, State::Unreadable},
        {"certificate table of four bytes", [entry](std::string& f) { Put32(f, entry + 4, 4); },
         State::Unreadable},
        {"certificate table inside the headers", [entry](std::string& f) { Put32(f, entry, 0x40); },
         State::Unreadable},
        {"signature longer than its table",
         [table, tableSize](std::string& f) { Put32(f, table, tableSize + 1); }, State::Unreadable},
        {"signature of another certificate type", [table](std::string& f) { f[table + 6] = 1; },
         State::Unreadable},
        {"signature overwritten with garbage",
         [table](std::string& f) { std::fill(f.begin() + table + 8, f.end(), '\xA5'); }, State::Unreadable},
        {"signature cut in its middle",
         [table](std::string& f) {
             std::fill(f.begin() + table + 8 + (f.size() - table) / 2, f.end(), '\0');
         },
         State::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string changed = original;
        c.change(changed);
        EXPECT_EQ(StateOf(changed), c.expected);
    }
}

// On a disc: an unsigned program is a warning, a changed one an error, a damaged signature an
// error; an unsigned library and a file that is no program give nothing.
TEST(ProgramSignature, DiscCheckNamesEachProgramWhoseSignatureIsMissingOrWrong) {
    Signer signer;
    const fs::path disc = signer.Folder() / "disc";
    fs::copy(DISC_DIR, disc, fs::copy_options::recursive);
    const std::string signedProgram = signer.Signed();
    std::string changed = signedProgram;
    changed[0x200 + 40] ^= 1;
    std::string cut = signedProgram;
    cut.resize(cut.size() - 10);
    struct Case {
        const char* file;
        std::string content;
        const char* finding; // "" for none
    };
    const Case cases[] = {
        {"install.exe", LanguageLibrary(), "warning: not signed"},
        {"Driver/SD3200/Setup.exe", signedProgram, ""},
        {"Apps/PhotoDesk/SETUP.EXE", changed, "error: its signature no longer matches the file"},
        {"Apps/DocuScan/Setup.exe", cut, "error: its signature cannot be read"},
        {"SD3200/English/Language.Dll", LanguageLibrary(), ""},
        {"SD3200/German/Language.Dll", changed, "error: its signature no longer matches the file"},
        {"Acrobat/Setup.exe", "MZ", ""},
    };
    for (const Case& c : cases)
        WriteFile(disc / c.file, c.content);
    const std::string text = FindingsText(CheckDisc(DiscTree(disc, "disc")).findings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string prefix = std::string("disc/") + c.file + ": ";
        const size_t at = text.find(prefix);
        if (!*c.finding)
            EXPECT_EQ(at, std::string::npos) << text;
        else
            EXPECT_EQ(text.compare(at == std::string::npos ? 0 : at + prefix.size(), std::strlen(c.finding),
                                   c.finding),
                      0)
                << text;
    }
}

// Signing that cannot be done fails the build and leaves the file as it was (here signed before);
// the password is never in what the script prints.
TEST(SigningScript, FailsWithoutLeavingAHalfSignedFileOrThePassword) {
    Signer signer;
    const fs::path file = signer.Folder() / "program.exe";
    const std::string before = signer.Signed();
    struct Case {
        const char* name;
        std::function<CommandRun()> sign;
    };
    const std::string wrong = "Wrong-Pa55word-Given";
    const Case cases[] = {
        {"wrong password", [&] { return signer.Sign(file, wrong); }},
        // A port where nothing listens: the signature must not go out without its time stamp.
        {"time-stamp server that does not answer",
         [&] { return signer.Sign(file, Signer::kPassword, "http://127.0.0.1:9/"); }},
        {"no certificate", [&] { return RunCommand(std::string(SIGN_SCRIPT) + " '" + file.string() + "'"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file, before);
        const CommandRun run = c.sign();
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find(wrong), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(Signer::kPassword), std::string::npos) << run.output;
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_FALSE(fs::exists(file.string() + ".signing"));
    }
}
