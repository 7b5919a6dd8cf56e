// Music.dll through its export and table entry 0, called as the button manager calls it.
#include "td32/OutsideLibraries.h"

#include <gtest/gtest.h>

namespace {

TEST(Music, EntryZeroTakesTheStartUpSettings) {
    HMODULE library = LoadLibraryA(MUSIC_PATH);
    ASSERT_NE(library, nullptr) << MUSIC_PATH;
    auto tableOf = LookUpExport<MusicTableProc>(library, MUSIC_EXPORT);
    ASSERT_NE(tableOf, nullptr);
    const MusicFunctionTable* table = tableOf();
    ASSERT_TRUE(table && table->initialise);

    const uint16_t settings[4] = {0, 9, 1, 0};
    EXPECT_EQ(table->initialise(settings), 0);
    EXPECT_NE(table->initialise(nullptr), 0);
    FreeLibrary(library);
}

} // namespace
