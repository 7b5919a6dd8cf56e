// DetectSession.dll through its export and table.
#include "td32/OutsideLibraries.h"

#include <wtsapi32.h>

#include <gtest/gtest.h>

namespace {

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
    DestroyWindow(window);
    FreeLibrary(library);
}

} // namespace
