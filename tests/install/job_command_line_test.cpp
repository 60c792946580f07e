// The hand-off's command line: three fields split at commas, empty fields skipped, and every
// line that could not be recorded whole refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "install/job_command_line.h"

using mfpinstall::SplitJobCommandLine;

namespace {

// The accepted cases cover leading, doubled and trailing commas, spaces kept inside a field, a
// 259-character printer name and a 237-character ID; RefusedLines shows that one more character of
// either is refused.
TEST(JobCommandLine, ThreeFieldsWhateverTheEmptyOnes)
{
    const struct {
        std::string text;
        std::string printer;
        std::string id;
        const char *brand;
    } cases[] = {
        {"Office,1234-ab,0", "Office", "1234-ab", "0"},
        {",,Office,,1234-ab,,3,,", "Office", "1234-ab", "3"},
        {"Lab Printer 2,id,x", "Lab Printer 2", "id", "x"},
        {std::string(259, 'p') + ",id,0", std::string(259, 'p'), "id", "0"},
        {"Office," + std::string(237, 'i') + ",0", "Office", std::string(237, 'i'), "0"},
    };
    for (const auto &c : cases) {
        std::string text = c.text;
        // The splitter gets a writable buffer, and the last check of each case shows that the
        // caller's text is the same after the split.
        const auto line = SplitJobCommandLine(text.data());
        ASSERT_TRUE(line.has_value()) << c.text;
        EXPECT_EQ(line->printer, c.printer);
        EXPECT_EQ(line->submissionId, c.id);
        EXPECT_EQ(line->brandCode, c.brand);
        EXPECT_EQ(text, c.text) << "the caller's text is left as it was";
    }
}

TEST(JobCommandLine, RefusedLines)
{
    // A line is refused for any of these: fewer or more than three non-empty fields, a field over
    // its length limit, or an ID holding a backslash. The ID must name a single key under the
    // submissions path.
    const std::string refused[] = {
        "",
        ",,,",
        "Office",
        "Office,id",
        "Office,,id,",
        "Office,id,0,extra",
        "Office,id,0,,extra",
        std::string(260, 'p') + ",id,0",
        "Office,id," + std::string(260, '1'),
        "Office," + std::string(238, 'i') + ",0",  // the key path would not fit
        "Office,..\\Elsewhere,0",                  // not one key
    };
    for (const std::string &text : refused) EXPECT_FALSE(SplitJobCommandLine(text.c_str()).has_value()) << text;
    // A null pointer also yields no value.
    EXPECT_FALSE(SplitJobCommandLine(nullptr).has_value());
}

}  // namespace
