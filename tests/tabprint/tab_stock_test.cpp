/*
 * Checks the tab stock rules. TabsPerBankForEntry gives the tabs per bank for a built-in name or a
 * device record, with a flag for when the user enters the count. DefaultImageShiftForEntry gives a
 * record's default shift, and RowLabels names a row's tab and bank.
 */
#include "tabprint/tab_stock.h"

#include <gtest/gtest.h>

namespace mfptabprint {
namespace {

TEST(TabStockTest, BuiltInEntriesGiveTheirTabsPerBank)
{
    const TabsPerBank expected[] = {{5, false}, {8, false}, {5, false}, {5, false}, {5, true}};
    for (size_t i = 0; i < kBuiltInTabStock.size(); ++i) {
        const auto got = TabsPerBankForEntry(kBuiltInTabStock[i]);
        EXPECT_EQ(got.count, expected[i].count) << i;
        EXPECT_EQ(got.userEntersCount, expected[i].userEntersCount) << i;
    }
    // The name's 25 wins over its 5, and a name with no number gives 8.
    EXPECT_EQ(TabsPerBankForEntry("Stock 25 and 5").count, 25);
    EXPECT_EQ(TabsPerBankForEntry("Plain").count, 8);
}

TEST(TabStockTest, DeviceRecordsGiveTheirTabsPerBankAndShift)
{
    const struct {
        int32_t kind, tabsPerBank;
        int count;
        bool user;
    } cases[] = {{3, 10, 10, false}, {4, 0, 5, true}, {1, 10, 8, false}, {0, 0, 8, false}};
    // In these cases kind 3 uses the record's own count and kind 4 asks the user, starting at 5;
    // kind 1 ignores its 10, and kind 0 gives 8.
    for (const auto &c : cases) {
        DeviceTabStock record;
        record.kind = c.kind;
        record.tabsPerBank = c.tabsPerBank;
        const auto got = TabsPerBankForEntry(record);
        EXPECT_EQ(got.count, c.count) << c.kind;
        EXPECT_EQ(got.userEntersCount, c.user) << c.kind;
    }
    DeviceTabStock record;
    record.imageShift = 12500;
    // 12500 gives 12.5, and with no record the default is 13.0.
    EXPECT_FLOAT_EQ(DefaultImageShiftForEntry(&record), 12.5f);
    EXPECT_FLOAT_EQ(DefaultImageShiftForEntry(nullptr), 13.0f);
}

TEST(TabStockTest, RowLabelsNumberBanksAndTabs)
{
    // Five tabs a bank: Tab 1..5 then Tab 1..3; Bank 1 on the top row, Bank 2 on the sixth.
    const char *tabs[] = {"Tab 1", "Tab 2", "Tab 3", "Tab 4", "Tab 5", "Tab 1", "Tab 2", "Tab 3"};
    for (int n = 0; n < 8; ++n) {
        // The expected labels follow n % 5 + 1 for the tab and n / 5 + 1 for the bank; the bank
        // shows on each bank's first row and, through the third argument, on the top row.
        const auto labels = RowLabels(n, 5, n == 0, "Tab", "Bank");
        EXPECT_EQ(labels.tab, tabs[n]);
        EXPECT_EQ(labels.bankShown, n == 0 || n == 5) << n;
        EXPECT_EQ(labels.bank, n < 5 ? "Bank 1" : "Bank 2");
    }
    // Row 17 at 8 tabs a bank: 17 % 8 + 1 gives Tab 2 and 17 / 8 + 1 gives Bank 3, shown because
    // the row is on top.
    const auto topOfScrolledView = RowLabels(17, 8, true, "Tab", "Bank");
    EXPECT_EQ(topOfScrolledView.tab, "Tab 2");
    EXPECT_EQ(topOfScrolledView.bank, "Bank 3");
    EXPECT_TRUE(topOfScrolledView.bankShown);
    EXPECT_EQ(RowLabels(7, 0, false, "Tab", "Bank").tab, "Tab 3");   // 0 counts as 5
    EXPECT_EQ(RowLabels(7, -3, false, "Tab", "Bank").tab, "Tab 3");  // so does a negative count
}

}  // namespace
}  // namespace mfptabprint
