// The contracts between td32 and the libraries it loads from its folder: the resource library, the
// scanner driver's command library, the skin library, the session library and the music library. Both sides
// include this header, so the blocks, records, export names and calling conventions cannot drift apart.
//
// Calling conventions: only ScannerCommander removes its own argument (WINAPI); every other export
// and table entry uses the C convention, so the caller removes the arguments.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// An export of a loaded library as the function type it has, or null.
template <typename Function> Function LookUpExport(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// ---------------------------------------------------------------------------------------------
// Resource library (Td32Res.dll): its resource numbers are shared with the library's own script.

#define RESOURCE_LIBRARY_FILE "Td32Res.dll"
#include "components/td32res/Td32ResIds.h"

// ---------------------------------------------------------------------------------------------
// Scanner driver command library (SCANDRV.DLL)

#define SCANNER_LIBRARY_FILE "SCANDRV.DLL"
#define SCANNER_COMMANDER_EXPORT "ScannerCommander"

#pragma pack(push, 1)
struct ScannerCommandBlock {
    uint16_t command;
    int16_t status;     // written by the driver; 0 is success
    uint32_t parameter; // address of the command's record, when it takes one
};
#pragma pack(pop)
static_assert(sizeof(ScannerCommandBlock) == 8, "ScannerCommandBlock is 8 bytes");

typedef void(WINAPI* ScannerCommanderProc)(ScannerCommandBlock* block);

enum ScannerCommand : uint16_t {
    ScannerOpenDriver = 0,      // status 0: the driver is usable
    ScannerCloseDriver = 1,     // ends the driver's work before unloading
    ScannerGetCapability = 2,   // parameter: CapabilityRecord
    ScannerGetButton = 10,      // status: number of the button held, 0 none, negative error
    ScannerOpenDevice = 15,     // status 0: the scanner could be reached
    ScannerCloseDevice = 20,    // closes what 15 and 24 opened
    ScannerCheckReady = 24,     // status 0: the scanner is ready
    ScannerGetDeviceInfo = 29,  // parameter: DeviceRecord with recordKind set to 10
    ScannerGetButtonInfo = 32,  // parameter: ButtonRecord
    ScannerSetPanelMode = 35,   // parameter: PanelModeRecord
    ScannerQueryPanelState = 37 // its status is handed on in command 35
};

// Capability flag of CapabilityRecord: the scanner has a multifunction (copy) panel.
const uint32_t MfpFeature = 4;
// Device flag of DeviceRecord: presses are reported with their settings by command 32.
const uint16_t ButtonInfoFeature = 2;

#pragma pack(push, 1)
struct CapabilityRecord {
    uint32_t recordSize; // set by the driver
    uint16_t maxResolution;
    uint16_t bitsPerPixel;
    uint32_t reserved;
    uint32_t capabilityFlags;
};
static_assert(sizeof(CapabilityRecord) == 16 && offsetof(CapabilityRecord, capabilityFlags) == 12,
              "capability flags at byte 12");

const uint16_t DeviceRecordKind = 10;
struct DeviceRecord {
    uint16_t recordKind; // set to DeviceRecordKind by the caller
    char model[40];
    char firmware[20];
    uint16_t deviceFlags;
    uint32_t reserved;
};
static_assert(sizeof(DeviceRecord) == 68 && offsetof(DeviceRecord, deviceFlags) == 62,
              "device flags at byte 62");

// The settings of one multifunction button press.
struct ButtonRecord {
    uint8_t buttonCode; // 0: no press
    uint8_t copies;
    uint16_t zoom;
    int8_t brightness;
    uint8_t quality;
    uint8_t paperSize; // 0: the default paper size
    uint8_t autoBackgroundControl;
    uint8_t paperType;
    uint8_t colorTable;
    uint8_t unused[6];
};
static_assert(sizeof(ButtonRecord) == 16, "ButtonRecord is 16 bytes");

struct PanelModeRecord {
    uint8_t mode;
    uint8_t waitRequested; // non-zero after the call: wait 3000 ms before the next command
    uint8_t reserved;
};
static_assert(sizeof(PanelModeRecord) == 3, "PanelModeRecord is 3 bytes");
#pragma pack(pop)

// ---------------------------------------------------------------------------------------------
// Skin library (vdxcom32.dll)

#define SKIN_LIBRARY_FILE "vdxcom32.dll"
#define SKIN_DISPATCHER_EXPORT "Vdxcomm_Dispatcher"
#define SKIN_CREATE_DIALOG_EXPORT "Vdxcomm_CreateDialog"
#define SKIN_DESTROY_DIALOG_EXPORT "Vdxcomm_DestroyDialog"

struct DispatcherBlock {
    uint32_t command;
    void* pointer;
    HWND window;
    HDC deviceContext;
    uint32_t controlId;
    uint32_t value;
    void* result; // set by command 0
};
static_assert(sizeof(DispatcherBlock) == 28, "seven 32-bit fields");

enum SkinCommand : uint32_t {
    SkinOpen = 0,          // value 1; result points at a SkinLibraryInfo
    SkinClose = 1,         // value 1
    SkinCreateButtons = 4, // pointer: ButtonDescriptor table, value: count
    SkinRemoveButtons = 5, // window, control id (AllSkinButtons for every button of the window)
    SkinSetButtonLook = 6, // window, control id, value: a SkinLook
    SkinPaintPanel = 9,    // pointer: RECT to paint, window, device context
    SkinMenuState = 43     // value 0: a popup menu opens, 1: menus have closed
};

const uint32_t AllSkinButtons = 0xFFFF;

enum SkinLook : uint32_t { SkinLookNormal = 0, SkinLookPressed = 1, SkinLookFocused = 4 };

// The name the scanner message is registered under: a scanning program that shares the scanner
// sends it to the panel (first parameter 0x80, second non-zero while it scans).
#define SKIN_SCANNER_MESSAGE_NAME "Vdxcomm Scanner Event"

struct SkinLibraryInfo {
    uint32_t size;
    uint32_t version;
    uint32_t buttonWidth;
    uint32_t buttonHeight;
    uint32_t scannerMessage; // window message the library reports scanner events with
};
static_assert(offsetof(SkinLibraryInfo, scannerMessage) == 16, "scanner message at byte 16");

// One panel button, 138 bytes, zero-filled; the values the panel puts into the fixed fields are
// given beside them. This skin reads the window, tooltip, command id, icon and gray state; the
// other fixed values belong to the format and are written all the same.
#pragma pack(push, 1)
struct ButtonDescriptor {
    uint32_t window; // panel window handle
    uint16_t reserved4;
    uint16_t descriptorKind; // 18
    uint32_t tooltip;        // address of the tooltip text; stays valid while the buttons exist
    uint32_t reserved12;
    uint32_t commandId; // 40008 + panel index
    uint8_t reserved20[12];
    uint32_t textMode; // 0
    uint8_t reserved36[8];
    uint32_t iconKind; // 4
    uint32_t icon;     // icon handle
    uint8_t reserved52[12];
    uint32_t normalLook; // 1
    uint8_t reserved68[16];
    uint32_t hoverLook; // 1
    uint8_t reserved88[16];
    uint32_t pressedLook; // 1
    uint8_t reserved108[16];
    uint32_t notifyId;         // 40008 + panel index
    uint16_t style;            // 0x4000
    uint16_t enabledLookFlags; // 1
    uint16_t focusLookFlags;   // 2
    uint16_t grayState;        // ButtonGrayed when the definition is grayed, else 0
    uint16_t layoutKind;       // 6
};
#pragma pack(pop)
static_assert(sizeof(ButtonDescriptor) == 138, "ButtonDescriptor is 138 bytes");
static_assert(offsetof(ButtonDescriptor, icon) == 48 && offsetof(ButtonDescriptor, notifyId) == 124 &&
                  offsetof(ButtonDescriptor, grayState) == 134,
              "ButtonDescriptor field offsets");

const uint16_t ButtonGrayed = 2;

typedef LONG(__cdecl* SkinDispatcherProc)(DispatcherBlock* block);
// The last argument is the modal flag: 0 creates a modeless window and returns it; 1 runs the dialog
// modally until it ends and returns null.
typedef HWND(__cdecl* SkinCreateDialogProc)(HINSTANCE instance, HMODULE resourceModule, UINT templateId,
                                            HWND parent, DLGPROC dialogProc, LPARAM initParam, UINT modal);
typedef BOOL(__cdecl* SkinDestroyDialogProc)(HWND window, UINT atExit);

// ---------------------------------------------------------------------------------------------
// Session library (DetectSession.dll)

#define SESSION_LIBRARY_FILE "DetectSession.dll"
#define SESSION_EXPORT "DetectSessionFunc"

struct SessionFunctionTable {
    BOOL(__cdecl* registerWindow)(HWND window);   // entry 0: WM_WTSSESSION_CHANGE reaches the window
    BOOL(__cdecl* unregisterWindow)(HWND window); // entry 1: no more notifications
};
typedef const SessionFunctionTable*(__cdecl* SessionTableProc)();

// ---------------------------------------------------------------------------------------------
// Music library (Music.dll)

#define MUSIC_LIBRARY_FILE "Music.dll"
#define MUSIC_EXPORT "MMMUSIC_GetFunctionTable"

struct MusicFunctionTable {
    // Entry 0, called once at start-up with the four 16-bit values 0, 9, 1, 0.
    LONG(__cdecl* initialise)(const uint16_t* settings);
};
typedef const MusicFunctionTable*(__cdecl* MusicTableProc)();
