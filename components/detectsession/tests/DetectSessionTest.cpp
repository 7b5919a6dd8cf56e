// DetectSession.dll through its export and table.
#include "td32/OutsideLibraries.h"

#include <wtsapi32.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// What the library asked of the platform's session notifications, through the stand-ins below.
struct SessionCalls {
    HWND registered = nullptr;
    DWORD registeredFlags = 0;
    HWND unregistered = nullptr;
    BOOL answer = TRUE;
} calls;

BOOL WINAPI RegisterStandIn(HWND window, DWORD flags) {
    calls.registered = window;
    calls.registeredFlags = flags;
    return calls.answer;
}

BOOL WINAPI UnregisterStandIn(HWND window) {
    calls.unregistered = window;
    return calls.answer;
}

// Points the module's import of function from library at replacement, as the loader would have
// bound it; false when the module does not import it.
bool RebindImport(HMODULE module, const char* library, const char* function, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return false;
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), library) != 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* bound = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++bound) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0)
                continue;
            DWORD protection = 0;
            VirtualProtect(&bound->u1.Function, sizeof bound->u1.Function, PAGE_READWRITE, &protection);
            bound->u1.Function = reinterpret_cast<DWORD_PTR>(replacement);
            VirtualProtect(&bound->u1.Function, sizeof bound->u1.Function, protection, &protection);
            return true;
        }
    }
    return false;
}

TEST(DetectSession, TableSwitchesNotificationsForAWindowOnAndOff) {
    HMODULE library = LoadLibraryA(DETECTSESSION_PATH);
    ASSERT_NE(library, nullptr) << DETECTSESSION_PATH;
    auto tableOf = LookUpExport<SessionTableProc>(library, SESSION_EXPORT);
    ASSERT_NE(tableOf, nullptr);
    const SessionFunctionTable* table = tableOf();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->registerWindow && table->unregisterWindow);

    HWND window =
        CreateWindowExA(0, "STATIC", "session", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(table->registerWindow(window));
    // Wine's unregistration is a stub that reports failure, so only the platform's answer to the
    // same call can be expected.
    EXPECT_EQ(table->unregisterWindow(window), WTSUnRegisterSessionNotification(window));

    // Wine delivers no session changes, so what reaches the platform is watched instead: entry 0
    // switches this session's notifications on for the window, entry 1 off, and each gives the
    // platform's answer.
    ASSERT_TRUE(RebindImport(library, "wtsapi32.dll", "WTSRegisterSessionNotification",
                             reinterpret_cast<void*>(&RegisterStandIn)));
    ASSERT_TRUE(RebindImport(library, "wtsapi32.dll", "WTSUnRegisterSessionNotification",
                             reinterpret_cast<void*>(&UnregisterStandIn)));
    for (BOOL answer : {TRUE, FALSE}) {
        calls = SessionCalls();
        calls.answer = answer;
        EXPECT_EQ(table->registerWindow(window), answer);
        EXPECT_EQ(calls.registered, window);
        EXPECT_EQ(calls.registeredFlags, static_cast<DWORD>(NOTIFY_FOR_THIS_SESSION));
        EXPECT_EQ(calls.unregistered, nullptr);
        calls.registered = nullptr;
        EXPECT_EQ(table->unregisterWindow(window), answer);
        EXPECT_EQ(calls.unregistered, window);
        EXPECT_EQ(calls.registered, nullptr);
    }
    DestroyWindow(window);
    FreeLibrary(library);
}

} // namespace
