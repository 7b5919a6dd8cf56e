// Vdxcomm_Dispatcher: the skin library's command entry.
#include "components/vdxcom32/SkinButton.h"
#include "components/vdxcom32/SkinPainting.h"

#include "td32/OutsideLibraries.h"

#include <commctrl.h>

namespace {

const LONG Success = 0;
const LONG Failure = -1;
const uint32_t InterfaceVersion = 1;

SkinLibraryInfo info = {sizeof(SkinLibraryInfo), InterfaceVersion, 48, 48, 0};
int openCount = 0;

LONG Open(DispatcherBlock& block) {
    if (block.value != InterfaceVersion) {
        return Failure;
    }
    if (info.scannerMessage == 0) {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        info.scannerMessage = RegisterWindowMessageA(SKIN_SCANNER_MESSAGE_NAME);
        if (info.scannerMessage == 0) {
            return Failure;
        }
    }
    ++openCount;
    block.result = &info;
    return Success;
}

LONG CreateButtons(const DispatcherBlock& block) {
    auto descriptors = static_cast<const ButtonDescriptor*>(block.pointer);
    if (descriptors == nullptr && block.value != 0) {
        return Failure;
    }
    LONG result = Success;
    for (uint32_t i = 0; i < block.value; ++i) {
        if (!CreateSkinButton(descriptors[i])) {
            result = Failure;
        }
    }
    return result;
}

LONG PaintPanel(const DispatcherBlock& block) {
    auto area = static_cast<const RECT*>(block.pointer);
    if (area == nullptr || block.deviceContext == nullptr || !IsWindow(block.window)) {
        return Failure;
    }
    RECT client;
    GetClientRect(block.window, &client);
    PaintPanelBackground(block.deviceContext, client, *area);
    return Success;
}

} // namespace

extern "C" LONG __cdecl Vdxcomm_Dispatcher(DispatcherBlock* block) {
    if (block == nullptr) {
        return Failure;
    }
    if (block->command == SkinOpen) {
        return Open(*block);
    }
    if (openCount == 0) {
        return Failure;
    }
    switch (block->command) {
    case SkinClose:
        --openCount;
        return Success;
    case SkinCreateButtons:
        return CreateButtons(*block);
    case SkinRemoveButtons:
        RemoveSkinButtons(block->window, block->controlId);
        return Success;
    case SkinSetButtonLook:
        return SetSkinButtonLook(block->window, block->controlId, block->value) ? Success : Failure;
    case SkinPaintPanel:
        return PaintPanel(*block);
    case SkinMenuState:
        SetMenusOpen(block->value == 0);
        return Success;
    default:
        return Failure;
    }
}
