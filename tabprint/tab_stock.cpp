/*
 * Derives a tab paper's tabs per bank and default image shift from a built-in name or a device
 * record, and numbers the dialog rows by tab and bank.
 */
#include "tabprint/tab_stock.h"

namespace mfptabprint {

TabsPerBank TabsPerBankForEntry(std::string_view builtInText)
{
    // "25" is tested before '5' because such names also hold a 5. Any other name with a 5 gives 5
    // per bank, "Custom" gives a user-entered count, and the rest give 8.
    if (builtInText.find("25") != std::string_view::npos) return {25, false};
    if (builtInText.find('5') != std::string_view::npos) return {5, false};
    if (builtInText.find("Custom") != std::string_view::npos) return {kInitialUserTabCount, true};
    return {8, false};
}

TabsPerBank TabsPerBankForEntry(const DeviceTabStock &record)
{
    if (record.kind != 3 && record.kind != 4) return {8, false};
    if (record.tabsPerBank == 0) return {kInitialUserTabCount, true};
    return {record.tabsPerBank, false};
}

float DefaultImageShiftForEntry(const DeviceTabStock *record)
{
    if (record == nullptr) return 13.0f;
    // For example, 13000 thousandths gives 13.0 millimetres.
    return static_cast<float>(record->imageShift) / 1000.0f;
}

RowLabelTexts RowLabels(int entry, int tabsPerBank, bool topRow, std::string_view tabWord, std::string_view bankWord)
{
    // A bank of no tabs or fewer numbers nothing; such counts are read as the usual five.
    const int perBank = tabsPerBank <= 0 ? 5 : tabsPerBank;
    // For example, entry 12 with 5 tabs per bank is bank 3, tab 3.
    const int bank = entry / perBank + 1;
    const int tab = entry % perBank + 1;
    RowLabelTexts labels;
    labels.tab = std::string(tabWord) + " " + std::to_string(tab);
    labels.bank = std::string(bankWord) + " " + std::to_string(bank);
    labels.bankShown = topRow || tab == 1;
    return labels;
}

}  // namespace mfptabprint
