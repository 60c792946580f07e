// Registry lookups kept in memory, all read from the store while it held one change number.
// The entries are valid for as long as the store's change number stays the same; the caller
// (Database) decides when they may be served and when they may be stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store_entries.h"

namespace mfpwin::registry {

class ReadCache {
public:
    // The change number the entries belong to; -1 while nothing has been read.
    int64_t Changes() const { return changes_; }
    // Drops every entry; what is stored from now on belongs to change number changes.
    void Reset(int64_t changes);

    // Lookups: null when not cached; otherwise the cached answer (an empty optional is a cached
    // "no such key/value").
    const std::optional<KeyId> *Subkey(KeyId parent, std::string_view fold) const;
    // The key a whole subkey path (folded) below start leads to.
    const std::optional<KeyId> *Path(KeyId start, std::string_view foldedPath) const;
    const bool *Exists(KeyId key) const;
    const std::optional<ValueEntry> *Value(KeyId key, std::string_view fold) const;
    const std::vector<ValueEntry> *Values(KeyId key) const;    // in the order they were first set
    const std::vector<SubkeyEntry> *Subkeys(KeyId key) const;  // sorted as enumeration lists them

    void StoreSubkey(KeyId parent, const std::string &fold, std::optional<KeyId> id);
    void StorePath(KeyId start, const std::string &foldedPath, std::optional<KeyId> id);
    void StoreExists(KeyId key, bool exists);
    void StoreValue(KeyId key, const std::string &fold, const std::optional<ValueEntry> &value);
    void StoreValues(KeyId key, const std::vector<ValueEntry> &values);
    void StoreSubkeys(KeyId key, const std::vector<SubkeyEntry> &subkeys);

private:
    // Entries are keyed by a key and a folded name; lookups pass the name as a view, so a hit
    // copies nothing.
    using NameKey = std::pair<KeyId, std::string>;
    using NameView = std::pair<KeyId, std::string_view>;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(const NameView &entry) const
        {
            return std::hash<std::string_view>()(entry.second) ^
                   (std::hash<KeyId>()(entry.first) * 0x9e3779b97f4a7c15ULL);
        }
        size_t operator()(const NameKey &entry) const { return (*this)(NameView(entry.first, entry.second)); }
    };
    struct NameEqual {
        using is_transparent = void;
        template <typename A, typename B> bool operator()(const A &a, const B &b) const
        {
            return a.first == b.first && std::string_view(a.second) == std::string_view(b.second);
        }
    };
    // Makes room for an entry of that many bytes; false when it is too large to keep at all.
    bool MakeRoom(size_t bytes);

    int64_t changes_ = -1;
    size_t bytes_ = 0;
    std::unordered_map<NameKey, std::optional<KeyId>, NameHash, NameEqual> subkeys_;
    std::unordered_map<NameKey, std::optional<KeyId>, NameHash, NameEqual> paths_;
    std::unordered_map<KeyId, bool> exists_;
    std::unordered_map<NameKey, std::optional<ValueEntry>, NameHash, NameEqual> values_;
    std::unordered_map<KeyId, std::vector<ValueEntry>> keyValues_;
    std::unordered_map<KeyId, std::vector<SubkeyEntry>> keySubkeys_;
};

}  // namespace mfpwin::registry
