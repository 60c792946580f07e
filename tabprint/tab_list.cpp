/*
 * Converts tab entry lists between the comma text form and the fixed entry array, where a page
 * ending in 'I' marks an insert-before entry. Parsing stops after kTabEntryCount entries.
 * Finishing moves blank entries out of the used range, counts the leading used entries and can
 * sort them by page. Formatting writes back the first count entries.
 */
#include "tabprint/tab_list.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace mfptabprint {
namespace {

// Reads the number at the start of a piece as strtol does, saturated to the page field's range.
int32_t ReadPageNumber(std::string_view piece)
{
    const std::string text(piece);
    errno = 0;
    // A piece that does not start with a number reads 0. "12x" reads 12.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::vector<TabEntry> ParseTabListText(std::string_view text)
{
    std::vector<TabEntry> entries;
    std::string_view rest = text;
    while (!rest.empty() && entries.size() < static_cast<size_t>(kTabEntryCount)) {
        const size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        TabEntry entry;
        if (piece.find('I') != std::string_view::npos) {
            entry.kind = TabEntryKind::InsertBefore;
            // The last character is dropped on the assumption that it is the 'I', so "12I" reads
            // 12. An 'I' placed elsewhere still marks the entry: "I5" keeps only "I" and reads 0.
            entry.page = ReadPageNumber(piece.substr(0, piece.size() - 1));
        } else {
            entry.page = ReadPageNumber(piece);
        }
        entries.push_back(entry);
    }
    return entries;
}

FinishedTabList FinishTabEntryList(TabEntryList &entries, bool sortEntries)
{
    FinishedTabList result;
    int filled = 0;
    int lastFilledEnd = 0;
    for (int i = 0; i < kTabEntryCount; ++i) {
        // Only positive pages count as filled, and filled equals lastFilledEnd exactly when no
        // blank entry sits before the last filled one.
        if (entries[i].page > 0) {
            ++filled;
            lastFilledEnd = i + 1;
        }
    }
    if (filled != lastFilledEnd) {
        result.blankCount = lastFilledEnd - filled;
        // Empty entries among the first lastFilledEnd leave; everything after them moves up.
        const auto head = entries.begin() + lastFilledEnd;
        // Pages 5,0,7,0,… give filled 2, lastFilledEnd 3 and blankCount 1. The first three entries
        // become 5,7,0, and the 0 is rotated to the end.
        const auto kept = std::stable_partition(entries.begin(), head, [](const TabEntry &e) { return e.page != 0; });
        const auto tailEnd = std::rotate(kept, head, entries.end());
        std::fill(tailEnd, entries.end(), TabEntry{});
    }
    while (result.count < kTabEntryCount && entries[result.count].page != 0) ++result.count;
    if (!sortEntries) return result;
    // Each position takes the smallest page among the later entries by swapping. sorted records
    // whether any swap happened: 7,5 becomes 5,7 with sorted true.
    for (int p = 0; p + 1 < result.count; ++p) {
        for (int later = p + 1; later < result.count; ++later) {
            if (entries[later].page < entries[p].page) {
                std::swap(entries[later], entries[p]);
                result.sorted = true;
            }
        }
    }
    return result;
}

std::string FormatTabListText(const TabEntryList &entries, int count)
{
    std::string text;
    const int shown = std::clamp(count, 0, kTabEntryCount);
    for (int i = 0; i < shown; ++i) {
        text += std::to_string(entries[i].page);
        text += entries[i].kind == TabEntryKind::InsertBefore ? "I," : ",";
    }
    // Drops the trailing comma, so pages 3 and 8 with insert-before give "3,8I".
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace mfptabprint
