#include "common/bounded_copy.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// What fits is copied whole; what does not is cut to size - 1 bytes and said to be cut; the
// buffer always ends in a terminator, and nothing is written past it.
TEST(CopyTextBounded, CutsAtTheBufferAndAlwaysTerminates)
{
    const struct {
        const char *source;
        size_t size;
        std::string copied;
        bool truncated;
    } cases[] = {
        {"abc", 4, "abc", false}, {"abcd", 4, "abc", true}, {"abcdef", 4, "abc", true},
        {"", 1, "", false},       {"a", 1, "", true},       {nullptr, 4, "", false},
    };
    for (const auto &c : cases) {
        char buffer[8];
        std::memset(buffer, 'x', sizeof buffer);
        const mfpcommon::CopiedText result = mfpcommon::CopyTextBounded(buffer, c.size, c.source);
        EXPECT_EQ(std::string(buffer), c.copied) << (c.source ? c.source : "(null)") << " into " << c.size;
        EXPECT_EQ(result.length, c.copied.size());
        EXPECT_EQ(result.truncated, c.truncated) << (c.source ? c.source : "(null)") << " into " << c.size;
        EXPECT_EQ(buffer[c.size], 'x') << "written past the buffer";
    }
}

TEST(CopyTextBounded, SizeZeroWritesNothing)
{
    char buffer[2] = {'x', 'x'};
    EXPECT_TRUE(mfpcommon::CopyTextBounded(buffer, 0, "a").truncated);
    EXPECT_FALSE(mfpcommon::CopyTextBounded(buffer, 0, "").truncated);
    EXPECT_EQ(buffer[0], 'x');
}

// A source that is not terminated within the buffer's size is read no further than that size.
TEST(CopyTextBounded, ReadsNoMoreOfTheSourceThanTheBufferSize)
{
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    char buffer[4];
    const mfpcommon::CopiedText result = mfpcommon::CopyTextBounded(buffer, sizeof buffer, unterminated);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_TRUE(result.truncated);
}

}  // namespace
