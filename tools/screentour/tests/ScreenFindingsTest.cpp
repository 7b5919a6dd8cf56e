#include "tools/screentour/ScreenFindings.h"

#include <gtest/gtest.h>

TEST(ScreenFindings, Placeholder) {
    EXPECT_TRUE(FindScreenProblems({}).empty());
}
