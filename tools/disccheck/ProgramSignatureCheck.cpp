#include "tools/disccheck/ProgramSignatureCheck.h"

#include "install/config/MultiByteText.h"
#include "tools/disccheck/ProgramSignature.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

void CheckProgramSignatures(DiscContext& context) {
    const std::optional<fs::path> root = context.disc.Find("");
    if (!root)
        return;
    std::error_code error;
    for (fs::recursive_directory_iterator it(*root, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        // Programs get the consent prompt and the download warning; a library is loaded by a
        // program without either, so only a signature it has is checked.
        const std::string extension = UpperCase(it->path().extension().string(), LeadByteTable());
        const bool program = extension == ".EXE";
        if (!program && extension != ".DLL")
            continue;
        std::string discPath;
        for (const fs::path& part : it->path().lexically_relative(*root))
            discPath = discPath.empty() ? part.string() : DiscPath(discPath, part.string());
        const std::string shown = context.disc.Shown(discPath);
        std::ifstream file(it->path(), std::ios::binary);
        const ProgramSignature signature = CheckProgramSignature(file);
        switch (signature.state) {
        case ProgramSignature::State::NotAProgram:
        case ProgramSignature::State::Matches:
            break;
        case ProgramSignature::State::Unsigned:
            if (program)
                context.findings.Warning(
                    shown, 0, "not signed: Windows names its publisher as unknown when it starts it");
            break;
        case ProgramSignature::State::Changed:
            context.findings.Error(shown, 0,
                                   "its signature no longer matches the file (it was changed after signing): "
                                   "Windows treats it as untrusted");
            break;
        case ProgramSignature::State::Unreadable:
            context.findings.Error(shown, 0, "its signature cannot be read: " + signature.detail);
            break;
        case ProgramSignature::State::UnknownDigest:
            context.findings.Warning(shown, 0,
                                     "its signature was not checked: it uses the digest " + signature.detail +
                                         ", which disc-check does not compute");
            break;
        }
    }
}
