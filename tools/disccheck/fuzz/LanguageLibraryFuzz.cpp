// Any bytes as a Language.Dll, and as the templates found in one: the reader stays inside them and
// finishes in time however the directories point at one another.
#include "tools/disccheck/LanguageLibrary.h"
#include "tools/disccheck/PeResources.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A library measured against its own templates lacks none of their controls.
    const ProgramTemplates own = ReadProgramTemplates(bytes);
    const LanguageLibraryReport report = CheckLanguageLibrary(bytes, own);
    if (report.rows.known && report.rows.rowHeight <= 0)
        std::abort();
    for (const LibraryFinding& finding : report.findings)
        if (finding.message.find(" lacks control") != std::string::npos)
            std::abort();
    const DialogTemplate dialog = ReadDialogTemplate(bytes);
    if (!dialog.problem.empty() && !dialog.controls.empty())
        std::abort();
    bool firstIsPopup = false;
    MenuTemplateProblem(bytes, firstIsPopup);
    return 0;
}
