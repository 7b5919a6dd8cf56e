#include "install/screens/DisplayedModel.h"

#include "install/detect/ModelDetection.h"
#include "install/detect/ModelDlg.h"

std::string DisplayedModel() {
    if (SmallModelTable)
        return CurrentModel;
    if (SelectedModelIndex >= 0 && static_cast<size_t>(SelectedModelIndex) < FoundModels.size())
        return FoundModels[SelectedModelIndex];
    return std::string();
}
