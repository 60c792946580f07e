// A short randomised run over both caller texts: whatever the text, the parses stay within
// their bounds and what they give formats and parses back the same.
#include "tabprint/image_shift.h"
#include "tabprint/tab_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace mfptabprint {
namespace {

// Returns 0 to 600 characters, each drawn uniformly from kAlphabet, so the parsers see digits,
// commas, signs, letters, tabs and bytes outside printable ASCII in random mixtures.
std::string RandomText(std::mt19937 &random)
{
    static constexpr char kAlphabet[] = "0123456789,,,II-+.e inmx\t\x01\xff";
    std::uniform_int_distribution<int> length(0, 600);
    // sizeof kAlphabet counts the terminating NUL, so the top index is sizeof minus 2: the last
    // real character and never the terminator.
    std::uniform_int_distribution<int> pick(0, sizeof kAlphabet - 2);
    std::string text(static_cast<size_t>(length(random)), ' ');
    for (char &c : text) c = kAlphabet[pick(random)];
    return text;
}

TEST(TextParseFuzzTest, TabListTextsStayBoundedAndRoundTrip)
{
    // A fixed seed draws the same 3000 texts on every run, so a failure reported with its text can
    // be reproduced.
    std::mt19937 random(1717);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = RandomText(random);
        const auto entries = ParseTabListText(text);
        ASSERT_LE(entries.size(), 80u) << text;
        TabEntryList list{};
        // The list is value-initialised, so slots past the parsed entries stay zeroed; the copy
        // writes entries.size() elements from the start and relies on the bound just asserted.
        std::copy(entries.begin(), entries.end(), list.begin());
        const auto finished = FinishTabEntryList(list);
        ASSERT_LE(finished.count, 80);
        // The checks read list itself rather than entries, because the test expects the first
        // finished.count slots of list to be ordered by page after finishing.
        for (int i = 1; i < finished.count; ++i) ASSERT_LE(list[i - 1].page, list[i].page) << text;
        // Formatting and parsing again must give back exactly count entries, each equal to its
        // original, so the text carries everything operator== compares.
        const std::string formatted = FormatTabListText(list, finished.count);
        const auto reparsed = ParseTabListText(formatted);
        ASSERT_EQ(reparsed.size(), static_cast<size_t>(finished.count)) << text;
        for (int i = 0; i < finished.count; ++i) ASSERT_EQ(reparsed[i], list[i]) << text;
    }
}

TEST(TextParseFuzzTest, ImageShiftTextsStayWithinLimits)
{
    // A different seed from the tab-list test, so this parser sees its own set of texts.
    std::mt19937 random(4038);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = RandomText(random);
        const auto shift = ParseImageShiftText(text);
        ASSERT_TRUE(ShiftWithinLimits(shift.value, shift.unit)) << text;
        const std::string formatted = FormatImageShiftText(shift);
        ASSERT_LE(formatted.size(), 18u) << text;
        const auto again = ParseImageShiftText(formatted);
        ASSERT_EQ(again.unit, shift.unit) << text;
        // The unit must survive formatting exactly, while the value only needs to come back within
        // 0.0005, which leaves room for rounding in the formatted text.
        ASSERT_NEAR(again.value, shift.value, 0.0005f) << text;
    }
}

}  // namespace
}  // namespace mfptabprint
