// The tab papers offered under "Tab Manufacturer": the built-in list or the device's tab-stock
// records, how many tabs make one bank for each, and the labels that number the dialog's rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mfptabprint {

// The built-in list, in the order the "Tab Manufacturer" box shows it.
inline constexpr std::array<std::string_view, 5> kBuiltInTabStock = {
    "Blanks-USA Copy Tabs, (5-tab banks) LT+1/2\"Tab",
    "Blanks-USA Copy Tabs, (8-tab banks) LT+1/2\"Tab",
    "KOKUYO A4-S (5-tab banks)",
    "KING JIM A4-S (5-tab banks)",
    "Custom Tab",
};

// A tab paper name from the device keeps at most this many characters.
inline constexpr size_t kTabStockNameMax = 99;

// One row of the device's tab-stock table; fields the device did not return stay 0.
struct DeviceTabStock {
    int32_t kind = 0;         // 3 or 4: tabsPerBank applies; anything else: 8 tabs per bank
    int32_t column6 = 0;      // kept with the record, used by no dialog
    int32_t column7 = 0;      // kept with the record, used by no dialog
    int32_t imageShift = 0;   // default image shift in thousandths of a millimetre
    int32_t tabsPerBank = 0;  // 0: the user enters the count
    int32_t column8 = 0;      // kept with the record, used by no dialog
    std::string name;         // at most kTabStockNameMax characters
};

inline constexpr int kInitialUserTabCount = 5;

struct TabsPerBank {
    int count = kInitialUserTabCount;
    bool userEntersCount = false;  // count is then the initial value the user may change
};

TabsPerBank TabsPerBankForEntry(std::string_view builtInText);
TabsPerBank TabsPerBankForEntry(const DeviceTabStock &record);

// The image shift, in millimetres, that choosing the entry sets (nullptr: a built-in entry).
float DefaultImageShiftForEntry(const DeviceTabStock *record);

struct RowLabelTexts {
    std::string tab;   // "Tab 3"
    std::string bank;  // "Bank 2"
    bool bankShown = false;
};

// Labels for entry n with tabsPerBank tabs a bank (0 counts as 5); the bank label shows on the
// dialog's top row and on the first tab of each bank. tabWord and bankWord are the localised
// "Tab" and "Bank".
RowLabelTexts RowLabels(int entry, int tabsPerBank, bool topRow, std::string_view tabWord, std::string_view bankWord);

}  // namespace mfptabprint
