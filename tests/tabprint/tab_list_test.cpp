/*
 * Checks the tab list helpers. ParseTabListText turns comma text into page and kind entries, and
 * FormatTabListText writes a fixed TabEntryList back as text. FinishTabEntryList moves blank
 * entries out, counts them and sorts by page. ListOf bridges a parsed vector to the fixed list, so
 * one set of entries can go through all three.
 */
#include "tabprint/tab_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mfptabprint {
namespace {

constexpr auto I = TabEntryKind::InsertBefore;
constexpr auto U = TabEntryKind::UseFor;

// Copies at most list.size() entries; the remaining slots stay zero, which is the blank page value
// that FinishTabEntryList closes.
TabEntryList ListOf(const std::vector<TabEntry> &entries)
{
    TabEntryList list{};
    for (size_t i = 0; i < entries.size() && i < list.size(); ++i) list[i] = entries[i];
    return list;
}

struct ParseCase {
    const char *text;
    std::vector<TabEntry> expected;
};

TEST(TabListTextTest, ParsesEntriesAndKinds)
{
    const ParseCase cases[] = {
        {"", {}},
        {"3I,5,7I,12", {{3, I}, {5, U}, {7, I}, {12, U}}},
        {"3,,5", {{3, U}, {0, U}, {5, U}}},
        {"12i", {{12, U}}},           // only a capital I marks Insert Before
        {"I12", {{0, I}}},            // the number is read from the piece without its last character
        {"12I5", {{12, I}}},          // "12I" read as a number
        {"abc,4", {{0, U}, {4, U}}},  // not a number: an empty entry
        {"7,", {{7, U}}},             // a trailing "," adds nothing
        {"-4,99999999999", {{-4, U}, {2147483647, U}}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ParseTabListText(c.text), c.expected) << c.text;
    }
}

TEST(TabListTextTest, KeepsOnlyTheFirstEightyEntries)
{
    // 200 pages are given, and the expected last page of 80 shows that the first 80 are kept
    // rather than the last.
    std::string text;
    for (int page = 1; page <= 200; ++page) text += std::to_string(page) + ",";
    const auto entries = ParseTabListText(text);
    ASSERT_EQ(entries.size(), 80u);
    EXPECT_EQ(entries.back().page, 80);
}

TEST(TabListTextTest, RoundTripsAndFormatsEmptyList)
{
    for (const char *text : {"3I,5,7I", "3I,5,7I,12", "1", "9999I"}) {
        const auto parsed = ParseTabListText(text);
        // Formatting the parsed list with its own count must give back the exact input text.
        EXPECT_EQ(FormatTabListText(ListOf(parsed), static_cast<int>(parsed.size())), text);
    }
    EXPECT_EQ(FormatTabListText(TabEntryList{}, 0), "");
    // A count beyond the list never reads past it.
    EXPECT_EQ(FormatTabListText(ListOf({{1, U}}), 1000).substr(0, 4), "1,0,");
}

struct FinishCase {
    const char *text;
    const char *finished;
    std::optional<int> blankCount;
    bool sorted;
};

TEST(TabListFinishTest, ClosesGapsCountsAndSorts)
{
    // blankCount is empty when no entry was blank, and sorted is true only when the order changed,
    // as "1,2,3" shows. In "5,5I,2" both page 5 entries survive, and the expected text puts 5I
    // first.
    const FinishCase cases[] = {
        {"3,,5", "3,5", 1, false},
        {"9,2,5I", "2,5I,9", std::nullopt, true},
        {",,4I,,1", "1,4I", 3, true},
        {"1,2,3", "1,2,3", std::nullopt, false},
        {"5,5I,2", "2,5I,5", std::nullopt, true},  // equal pages stay, duplicates kept
        {"", "", std::nullopt, false},
        {"2,-1,3", "-1,2,3", 1, true},  // a negative page counts as blank yet stays
    };
    for (const auto &c : cases) {
        auto list = ListOf(ParseTabListText(c.text));
        const auto result = FinishTabEntryList(list);
        EXPECT_EQ(FormatTabListText(list, result.count), c.finished) << c.text;
        EXPECT_EQ(result.blankCount, c.blankCount) << c.text;
        EXPECT_EQ(result.sorted, c.sorted) << c.text;
        // Every slot past the returned count must be zero after the remaining entries move up.
        for (int i = result.count; i < kTabEntryCount; ++i) EXPECT_EQ(list[i].page, 0) << c.text << " entry " << i;
    }
}

TEST(TabListFinishTest, RebuildClosesGapsWithoutSorting)
{
    auto list = ListOf(ParseTabListText("9,,2"));
    // Passing false closes the gap but leaves 9 before 2.
    const auto result = FinishTabEntryList(list, false);
    EXPECT_EQ(FormatTabListText(list, result.count), "9,2");
    EXPECT_FALSE(result.sorted);
}

TEST(TabListFinishTest, HandlesAFullListWithTheLastEntryAlone)
{
    // Only index 79 is set, so 79 blanks come before it and the entry moves to index 0.
    TabEntryList list{};
    list[79] = {7, I};
    const auto result = FinishTabEntryList(list);
    EXPECT_EQ(result.blankCount, 79);
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(list[0], (TabEntry{7, I}));
}

}  // namespace
}  // namespace mfptabprint
