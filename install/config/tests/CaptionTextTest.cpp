#include "install/config/CaptionText.h"
#include "install/config/tests/CodePage932.h"

#include <gtest/gtest.h>

#include <string>

TEST(CaptionText, LongCaptionsAreCutToWholeCharactersWithinTheLimit) {
    const std::string hiragana = "\x82\xa0"; // one double-byte character
    struct Case {
        std::string text;
        size_t length;
    } const cases[] = {
        {"ScanDesk 3200 Setup", 19},
        {std::string(kCaptionLimit, 'A'), kCaptionLimit},
        {std::string(1 << 20, 'A'), kCaptionLimit},
        // A double-byte character that would end one byte beyond the limit is left out whole.
        {std::string(kCaptionLimit - 1, 'A') + hiragana, kCaptionLimit - 1},
        {std::string(kCaptionLimit - 2, 'A') + hiragana + "B", kCaptionLimit},
    };
    for (const Case& c : cases) {
        const std::string caption = CaptionText(c.text, CodePage932());
        EXPECT_EQ(caption.size(), c.length) << c.text.size();
        EXPECT_EQ(caption, c.text.substr(0, c.length));
    }
}
