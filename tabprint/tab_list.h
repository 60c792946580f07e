// Tab entry lists and their text form ("3I,5,7I,12"): which pages get a tab sheet, and whether a
// blank tab sheet goes before the page (Insert Before) or the page itself is printed on it (Use For).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mfptabprint {

enum class TabEntryKind { InsertBefore, UseFor };

struct TabEntry {
    int32_t page = 0;  // 0: the entry is empty
    TabEntryKind kind = TabEntryKind::UseFor;
    bool operator==(const TabEntry &) const = default;
};

// The dialog's list: ten blocks of eight entries.
inline constexpr int kTabEntryCount = 80;
using TabEntryList = std::array<TabEntry, kTabEntryCount>;

// Reads a tab list text. At most the first 80 entries are kept; the text is read no further than
// that, so the work is bounded whatever the text's length. A piece that is not a number is an
// empty entry; a piece holding "I" anywhere is Insert Before with the number read from the piece
// without its last character. Numbers beyond the 32-bit range saturate.
std::vector<TabEntry> ParseTabListText(std::string_view text);

struct FinishedTabList {
    int count = 0;                  // filled entries from entry 0 up to the first empty one
    std::optional<int> blankCount;  // set when blank entries sat between filled ones
    bool sorted = false;            // set when entries had to be brought into page order
};

// Makes a list well formed: closes gaps among the filled entries, counts them and sorts them by
// page number (equal pages keep their places). The caller shows the two warnings the result
// carries. With sortEntries false only the gaps are closed (the dialog's rebuild does that).
FinishedTabList FinishTabEntryList(TabEntryList &entries, bool sortEntries = true);

// The text form of the first count entries ("" for none).
std::string FormatTabListText(const TabEntryList &entries, int count);

}  // namespace mfptabprint
