/*
 * Keeps answers to registry lookups in memory under one shared byte budget. Each Store method
 * estimates the entry's size, asks MakeRoom for it, and then inserts or replaces the entry. Each
 * lookup returns a pointer into its map, or null when nothing is cached. When an insertion would
 * pass the overall bound, every map is cleared together and counting starts again under the same
 * change number. Apart from that, entries leave only through Reset, and either kind of clearing
 * destroys what earlier lookup pointers pointed to.
 */
#include "read_cache.h"

namespace mfpwin::registry {

namespace {

// Bounds on what one connection keeps: settings are small and few, so these are only reached by
// a caller reading through a large store; the cache then starts over rather than grow.
constexpr size_t kMaxCachedBytes = 4 * 1024 * 1024;
// A single entry larger than this is not kept, so one large value or listing can never force the
// whole cache to start over.
constexpr size_t kMaxEntryBytes = 64 * 1024;
// Bookkeeping charged per entry on top of its names and data.
constexpr size_t kEntryOverhead = 64;

// For example, a value named "Path" with 10 data bytes is charged 64 + 4 + 10 = 78 bytes.
size_t SizeOf(const ValueEntry &value) { return kEntryOverhead + value.name.size() + value.data.size(); }

}  // namespace

void ReadCache::Reset(int64_t changes)
{
    changes_ = changes;
    bytes_ = 0;
    subkeys_.clear();
    paths_.clear();
    exists_.clear();
    values_.clear();
    keyValues_.clear();
    keySubkeys_.clear();
}

// The order matters: a refused entry leaves bytes_ unchanged. An accepted entry is charged after
// any reset. For example, with bytes_ 10 below the bound and a 100-byte entry, everything is
// dropped and bytes_ becomes 100.
bool ReadCache::MakeRoom(size_t bytes)
{
    if (bytes > kMaxEntryBytes) return false;
    // Passing the current changes_ keeps later entries tied to the same change number; only the
    // content is dropped.
    if (bytes_ + bytes > kMaxCachedBytes) Reset(changes_);
    bytes_ += bytes;
    return true;
}

const std::optional<KeyId> *ReadCache::Subkey(KeyId parent, std::string_view fold) const
{
    // The maps are transparent, so a lookup by string_view finds a std::string key without
    // building one.
    auto found = subkeys_.find(NameView(parent, fold));
    return found == subkeys_.end() ? nullptr : &found->second;
}

const std::optional<KeyId> *ReadCache::Path(KeyId start, std::string_view foldedPath) const
{
    auto found = paths_.find(NameView(start, foldedPath));
    return found == paths_.end() ? nullptr : &found->second;
}

const bool *ReadCache::Exists(KeyId key) const
{
    auto found = exists_.find(key);
    return found == exists_.end() ? nullptr : &found->second;
}

const std::optional<ValueEntry> *ReadCache::Value(KeyId key, std::string_view fold) const
{
    auto found = values_.find(NameView(key, fold));
    return found == values_.end() ? nullptr : &found->second;
}

const std::vector<ValueEntry> *ReadCache::Values(KeyId key) const
{
    auto found = keyValues_.find(key);
    return found == keyValues_.end() ? nullptr : &found->second;
}

const std::vector<SubkeyEntry> *ReadCache::Subkeys(KeyId key) const
{
    auto found = keySubkeys_.find(key);
    return found == keySubkeys_.end() ? nullptr : &found->second;
}

void ReadCache::StoreSubkey(KeyId parent, const std::string &fold, std::optional<KeyId> id)
{
    // Negative answers (an empty id) are kept too and cost the same as positive ones.
    if (MakeRoom(kEntryOverhead + fold.size())) subkeys_.insert_or_assign({parent, fold}, id);
}

void ReadCache::StorePath(KeyId start, const std::string &foldedPath, std::optional<KeyId> id)
{
    if (MakeRoom(kEntryOverhead + foldedPath.size())) paths_.insert_or_assign({start, foldedPath}, id);
}

void ReadCache::StoreExists(KeyId key, bool exists)
{
    if (MakeRoom(kEntryOverhead)) exists_.insert_or_assign(key, exists);
}

void ReadCache::StoreValue(KeyId key, const std::string &fold, const std::optional<ValueEntry> &value)
{
    // A cached "no such value" costs only the overhead and the folded name.
    if (MakeRoom(kEntryOverhead + fold.size() + (value ? SizeOf(*value) : 0)))
        values_.insert_or_assign({key, fold}, value);
}

void ReadCache::StoreValues(KeyId key, const std::vector<ValueEntry> &values)
{
    size_t bytes = kEntryOverhead;
    // A key with two values of 78 bytes each is charged 64 + 78 + 78 = 220 bytes as one entry.
    for (const auto &value : values) bytes += SizeOf(value);
    if (MakeRoom(bytes)) keyValues_.insert_or_assign(key, values);
}

void ReadCache::StoreSubkeys(KeyId key, const std::vector<SubkeyEntry> &subkeys)
{
    size_t bytes = kEntryOverhead;
    // Each subkey costs its own overhead plus its name and class name, on top of the list's
    // overhead.
    for (const auto &subkey : subkeys) bytes += kEntryOverhead + subkey.name.size() + subkey.className.size();
    if (MakeRoom(bytes)) keySubkeys_.insert_or_assign(key, subkeys);
}

}  // namespace mfpwin::registry
