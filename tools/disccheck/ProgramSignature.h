// The Authenticode signature of a Windows program or library, checked against the file as it is:
// the digest the signature carries is compared with the image digest computed here (the file
// without its checksum, its certificate table entry and the certificate table). Whether the
// signer's certificate is trusted is Windows' question, not this one's.
#pragma once

#include <istream>
#include <string>

struct ProgramSignature {
    enum class State {
        NotAProgram,   // no PE image: nothing Windows would start or load
        Unsigned,      // no certificate table
        Matches,       // the signed digest is the file's
        Changed,       // the file changed after it was signed
        Unreadable,    // the certificate table or the headers it needs are damaged
        UnknownDigest, // signed with a digest this check does not compute
    };
    State state = State::NotAProgram;
    std::string detail; // why it is unreadable, or the unknown digest's object identifier
};

ProgramSignature CheckProgramSignature(std::istream& file);
