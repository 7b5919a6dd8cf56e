#include "tools/disccheck/LanguageLibrary.h"

#include "tools/disccheck/PeResources.h"

namespace {

// The dialog templates the screens are created from and the documents screen's menu.
constexpr uint16_t kDialogs[] = {102, 169, 170, 173, 182, 183, 184};
constexpr uint16_t kDocumentMenu = 178;
constexpr uint16_t kSelectionDialog = 170;
constexpr uint32_t kApplicationRowTemplate = 1015;
constexpr uint32_t kNeededLabel = 1028;

RowLayout RowLayoutOf(const PeResources& resources) {
    RowLayout rows;
    const std::string* dialog = resources.Find(kResourceDialog, kSelectionDialog);
    if (!dialog)
        return rows;
    const auto items = DialogItems(*dialog);
    const auto row = items.find(kApplicationRowTemplate), label = items.find(kNeededLabel);
    if (row == items.end() || label == items.end() || row->second.height <= 0)
        return rows;
    return {true, row->second.y, row->second.height, label->second.y};
}

} // namespace

RowLayout RowLayoutOf(const std::string& file) {
    return RowLayoutOf(ReadPeResources(file));
}

std::string LanguageLibraryProblem(const std::string& file, RowLayout& rows) {
    const PeResources resources = ReadPeResources(file);
    switch (resources.verdict) {
    case PeVerdict::NotPe:
        return "is not a Windows library";
    case PeVerdict::NotThirtyTwoBit:
        return "is not a 32-bit library, which the 32-bit installer cannot load";
    case PeVerdict::BrokenResources:
        return "has a resource directory that runs past the end of the file";
    case PeVerdict::Read:
        break;
    }
    std::string missing;
    for (uint16_t id : kDialogs)
        if (!resources.Find(kResourceDialog, id))
            missing += (missing.empty() ? "dialog " : ", dialog ") + std::to_string(id);
    if (!resources.Find(kResourceMenu, kDocumentMenu))
        missing += (missing.empty() ? "menu " : ", menu ") + std::to_string(kDocumentMenu);
    if (!missing.empty())
        return "lacks " + missing + " of the installer's screens";
    rows = RowLayoutOf(resources);
    return std::string();
}
