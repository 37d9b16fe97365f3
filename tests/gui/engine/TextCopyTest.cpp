#include "gui/engine/ZYQTextCopy.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

TEST(TextCopyTest, TruncatesWithoutSplittingUtf8Sequences) {
    struct Case {
        const char* text;
        size_t capacity;
        std::string expected;
    } cases[] = {
        {"abc", 8, "abc"},
        {"abcdef", 4, "abc"},
        {"ab\xC3\xA9", 4, "ab"},              // 2-byte sequence would be cut after its lead byte
        {"ab\xC3\xA9", 5, "ab\xC3\xA9"},
        {"a\xE2\x82\xAC", 3, "a"},            // 3-byte sequence cut in its middle
        {"\xF0\x9F\x8E\x9Bz", 4, ""},         // 4-byte sequence does not fit at all
        {"\xF0\x9F\x8E\x9Bz", 5, "\xF0\x9F\x8E\x9B"},
        {"abc", 1, ""},
    };
    for (const auto& c : cases) {
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        copyTextTruncated(buffer, c.capacity, c.text);
        EXPECT_EQ(std::string(buffer), c.expected) << c.text << " in " << c.capacity;
    }
}

TEST(TextCopyTest, NullTextGivesEmptyAndZeroCapacityWritesNothing) {
    char buffer[4] = {'q', 'q', 'q', 0};
    copyTextTruncated(buffer, 0, "abc");
    EXPECT_EQ(buffer[0], 'q');
    copyTextTruncated(buffer, sizeof buffer, nullptr);
    EXPECT_EQ(buffer[0], 0);
}

}  // namespace
