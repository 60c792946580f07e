/*
 * Keeps registry keys and values in the keys and vals tables. Keys form a tree by parent id, and
 * both keys and values are matched through an upper-cased fold of their name. Lookups ask the
 * connection's read cache first, fall back to SQL, and then cache the answer, a negative one
 * included. Writers create paths level by level within a depth limit, delete subtrees with
 * recursive queries, and stamp a key's write time when its values change.
 */
#include "key_store.h"

#include <chrono>

#include "key_names.h"
#include "mfpwin/registry.h"
#include "store_error.h"

namespace mfpwin::registry {

namespace {

// Seconds between 1601-01-01 (the FILETIME epoch) and 1970-01-01.
constexpr int64_t kFileTimeEpochOffset = 11644473600LL;

// SetValue and DeleteValue call this, so the time reported for a key follows changes to its
// values.
void TouchKey(Database &db, KeyId key)
{
    db.Prepare("UPDATE keys SET written = ?2 WHERE id = ?1").Bind(1, key).Bind(2, FileTimeNow()).Run();
}

}  // namespace

// Returns 100-nanosecond ticks since 1601. Example: at the Unix epoch, the result is 11644473600 ×
// 10^7 = 116444736000000000.
int64_t FileTimeNow()
{
    auto sinceUnix = std::chrono::system_clock::now().time_since_epoch();
    return (std::chrono::duration_cast<std::chrono::nanoseconds>(sinceUnix).count() / 100) +
           kFileTimeEpochOffset * 10000000LL;
}

bool KeyExists(Database &db, KeyId key)
{
    // A cached answer, true or false, is served without touching the store. A store answer is
    // cached only when CacheToStore allows it.
    if (const ReadCache *cache = db.CacheToServe())
        if (const bool *cached = cache->Exists(key)) return *cached;
    const bool exists = db.Prepare("SELECT 1 FROM keys WHERE id = ?1").Bind(1, key).Step();
    if (ReadCache *cache = db.CacheToStore()) cache->StoreExists(key, exists);
    return exists;
}

std::string KeyName(Database &db, KeyId key)
{
    Statement name = db.Prepare("SELECT name FROM keys WHERE id = ?1");
    name.Bind(1, key);
    // An unknown id gives an empty name.
    return name.Step() ? name.Text(0) : std::string();
}

std::optional<KeyId> FindSubkey(Database &db, KeyId parent, std::string_view name)
{
    // Folding makes the lookup case-blind: "Software" and "SOFTWARE" match the same row and share
    // one cache entry.
    const std::string fold = FoldName(name);
    if (const ReadCache *cache = db.CacheToServe())
        if (const std::optional<KeyId> *cached = cache->Subkey(parent, fold)) return *cached;
    std::optional<KeyId> found;
    {
        Statement find = db.Prepare("SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
        find.Bind(1, parent).Bind(2, fold);
        if (find.Step()) found = find.Int(0);
    }
    // Misses are cached too, as an empty optional, so repeated lookups of an absent name skip the
    // store.
    if (ReadCache *cache = db.CacheToStore()) cache->StoreSubkey(parent, fold, found);
    return found;
}

std::optional<KeyId> FindPath(Database &db, KeyId start, const std::vector<std::string> &names)
{
    KeyId current = start;
    for (const auto &name : names) {
        auto next = FindSubkey(db, current, name);
        if (!next) return std::nullopt;
        current = *next;
    }
    return current;
}

std::vector<std::string> SubkeyPathNames(std::string_view path)
{
    if (!path.empty() && path.front() == '\\')
        throw StoreError(ERROR_BAD_PATHNAME, "a subkey path cannot start with a backslash");
    std::vector<std::string> names;
    if (LSTATUS status = SplitKeyPath(path, names); status != ERROR_SUCCESS)
        throw StoreError(status, "bad subkey path");
    return names;
}

std::optional<KeyId> FindSubkeyPath(Database &db, KeyId start, std::string_view path)
{
    // Every caller opening a printer's key names the same long path: one lookup of the whole
    // path instead of splitting, folding and looking up each of its names.
    const std::string fold = FoldName(path);
    if (const ReadCache *cache = db.CacheToServe())
        if (const std::optional<KeyId> *cached = cache->Path(start, fold)) return *cached;
    // The cache entry is keyed on the whole folded path, so spellings that differ only in case
    // share it. On a miss, the names are walked one by one.
    std::optional<KeyId> found = FindPath(db, start, SubkeyPathNames(path));
    if (ReadCache *cache = db.CacheToStore()) cache->StorePath(start, fold, found);
    return found;
}

// The seed row holds the key's parent at depth 0, and each step joins that id to its own parent.
// Example: for a key whose parent has a NULL parent, the rows are (parent, 0) and (NULL, 1), so
// the depth is 1.
size_t KeyDepth(Database &db, KeyId key)
{
    // One query, however deep: the walk up runs inside the store.
    Statement depth = db.Prepare("WITH RECURSIVE up(id, depth) AS (SELECT parent, 0 FROM keys WHERE id = ?1"
                                 " UNION ALL SELECT keys.parent, up.depth + 1 FROM keys JOIN up ON keys.id = up.id)"
                                 " SELECT max(depth) FROM up");
    depth.Bind(1, key).Step();
    // For an unknown id the query yields NULL, which reads as 0.
    return static_cast<size_t>(depth.Int(0));
}

KeyId CreatePath(Database &db, KeyId start, const std::vector<std::string> &names, std::string_view className,
                 bool &created)
{
    KeyId current = start;
    created = false;
    std::optional<size_t> startDepth;  // asked only when a key is to be made
    for (size_t i = 0; i < names.size(); ++i) {
        // Existing levels are walked through, and created is reset at each one, so it ends true
        // only if this call inserted the last key.
        if (auto next = FindSubkey(db, current, names[i])) {
            current = *next;
            created = false;
            continue;
        }
        if (!IsStorableName(names[i]))
            throw StoreError(ERROR_INVALID_PARAMETER, "a key name cannot hold a NUL or a line break");
        // A new key's depth is the start's depth plus i + 1. Example: starting at depth 2, the
        // first new name (i = 0) is at depth 3; the call throws once this exceeds
        // MFP_REG_MAX_KEY_DEPTH.
        if (!startDepth) startDepth = KeyDepth(db, start);
        if (*startDepth + i + 1 > MFP_REG_MAX_KEY_DEPTH)
            throw StoreError(ERROR_INVALID_PARAMETER,
                             "keys cannot be nested deeper than " + std::to_string(MFP_REG_MAX_KEY_DEPTH) + " levels");
        Statement insert =
            db.Prepare("INSERT INTO keys(parent, name, fold, class, written) VALUES (?1, ?2, ?3, ?4, ?5) RETURNING id");
        insert.Bind(1, current).Bind(2, names[i]).Bind(3, FoldName(names[i]));
        // Only the last key of the path gets the class; keys made on the way get an empty one.
        insert.Bind(4, i + 1 == names.size() ? className : std::string_view()).Bind(5, FileTimeNow());
        insert.Step();
        // RETURNING hands back the new row's id, which becomes the parent of the next name.
        current = insert.Int(0);
        created = true;
    }
    return current;
}

DWORD CountSubkeys(Database &db, KeyId key)
{
    Statement count = db.Prepare("SELECT count(*) FROM keys WHERE parent = ?1");
    count.Bind(1, key).Step();
    return static_cast<DWORD>(count.Int(0));
}

// Enumeration walks a key one index at a time: the sorted list is read once and the following
// indexes are served from the read cache while the store is unchanged.
std::optional<SubkeyEntry> SubkeyAt(Database &db, KeyId key, DWORD index)
{
    // The snapshot keeps the list read by Subkeys consistent, and it does nothing inside an
    // already open transaction.
    ReadTransaction snapshot(db);
    if (const ReadCache *cache = db.CacheToServe())
        if (const std::vector<SubkeyEntry> *cached = cache->Subkeys(key))
            return index < cached->size() ? std::optional((*cached)[index]) : std::nullopt;
    std::vector<SubkeyEntry> all = Subkeys(db, key);
    return index < all.size() ? std::optional(all[index]) : std::nullopt;
}

std::vector<SubkeyEntry> Subkeys(Database &db, KeyId key)
{
    std::vector<SubkeyEntry> result;
    {
        // Rows are ordered by the folded name, so enumeration is alphabetical without regard to
        // ASCII case.
        Statement all = db.Prepare("SELECT id, name, class, written FROM keys WHERE parent = ?1 ORDER BY fold");
        all.Bind(1, key);
        while (all.Step()) result.push_back(SubkeyEntry{all.Int(0), all.Text(1), all.Text(2), all.Int(3)});
    }
    if (ReadCache *cache = db.CacheToStore()) cache->StoreSubkeys(key, result);
    return result;
}

void DeleteTree(Database &db, KeyId key)
{
    ClearKey(db, key);
    // The key's own row goes last, once everything below it is gone.
    db.Prepare("DELETE FROM keys WHERE id = ?1").Bind(1, key).Run();
}

void ClearKey(Database &db, KeyId key)
{
    // This removes the key's own values; the recursive queries below reach only the keys beneath
    // it.
    db.Prepare("DELETE FROM vals WHERE key = ?1").Bind(1, key).Run();
    db.Prepare("WITH RECURSIVE below(id) AS (SELECT id FROM keys WHERE parent = ?1"
               " UNION ALL SELECT keys.id FROM keys JOIN below ON keys.parent = below.id)"
               " DELETE FROM vals WHERE key IN below")
        .Bind(1, key)
        .Run();
    // Subkeys are deleted after the values, because the vals delete finds its keys through the
    // rows this statement removes.
    db.Prepare("WITH RECURSIVE below(id) AS (SELECT id FROM keys WHERE parent = ?1"
               " UNION ALL SELECT keys.id FROM keys JOIN below ON keys.parent = below.id)"
               " DELETE FROM keys WHERE id IN below")
        .Bind(1, key)
        .Run();
}

std::optional<ValueEntry> FindValue(Database &db, KeyId key, std::string_view name)
{
    const std::string fold = FoldName(name);
    if (const ReadCache *cache = db.CacheToServe())
        if (const std::optional<ValueEntry> *cached = cache->Value(key, fold)) return *cached;
    std::optional<ValueEntry> found;
    {
        Statement find = db.Prepare("SELECT name, type, data FROM vals WHERE key = ?1 AND fold = ?2");
        find.Bind(1, key).Bind(2, fold);
        if (find.Step()) found = ValueEntry{find.Text(0), static_cast<DWORD>(find.Int(1)), find.Blob(2)};
    }
    if (ReadCache *cache = db.CacheToStore()) cache->StoreValue(key, fold, found);
    return found;
}

std::optional<ValueEntry> ValueAt(Database &db, KeyId key, DWORD index)
{
    ReadTransaction snapshot(db);
    if (const ReadCache *cache = db.CacheToServe())
        if (const std::vector<ValueEntry> *cached = cache->Values(key))
            return index < cached->size() ? std::optional((*cached)[index]) : std::nullopt;
    std::vector<ValueEntry> all = Values(db, key);
    return index < all.size() ? std::optional(all[index]) : std::nullopt;
}

std::vector<ValueEntry> Values(Database &db, KeyId key)
{
    if (const ReadCache *cache = db.CacheToServe())
        if (const std::vector<ValueEntry> *cached = cache->Values(key)) return *cached;
    std::vector<ValueEntry> result;
    {
        // seq order is the order of first insertion; SetValue's upsert keeps a value's seq when
        // the value is rewritten.
        Statement all = db.Prepare("SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY seq");
        all.Bind(1, key);
        while (all.Step()) result.push_back(ValueEntry{all.Text(0), static_cast<DWORD>(all.Int(1)), all.Blob(2)});
    }
    if (ReadCache *cache = db.CacheToStore()) cache->StoreValues(key, result);
    return result;
}

void SetValue(Database &db, KeyId key, std::string_view name, DWORD type, std::string_view data)
{
    if (!IsStorableName(name))
        throw StoreError(ERROR_INVALID_PARAMETER, "a value name cannot hold a NUL or a line break");
    // An existing value keeps its place in the enumeration and the case of its first name.
    db.Prepare("INSERT INTO vals(key, name, fold, type, data) VALUES (?1, ?2, ?3, ?4, ?5)"
               " ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data")
        .Bind(1, key)
        .Bind(2, name)
        .Bind(3, FoldName(name))
        .Bind(4, static_cast<int64_t>(type))
        .BindBlob(5, data.data(), data.size())
        .Run();
    TouchKey(db, key);
}

bool DeleteValue(Database &db, KeyId key, std::string_view name)
{
    Statement remove = db.Prepare("DELETE FROM vals WHERE key = ?1 AND fold = ?2 RETURNING 1");
    remove.Bind(1, key).Bind(2, FoldName(name));
    // No returned row means there was no value of that name: the result is false and the key's
    // write time stays as it was.
    if (!remove.Step()) return false;
    // Any further returned rows are stepped through before TouchKey runs.
    while (remove.Step()) {
    }
    TouchKey(db, key);
    return true;
}

KeyInfo QueryKeyInfo(Database &db, KeyId key)
{
    KeyInfo info;
    // For a missing key, className and written stay as KeyInfo starts them.
    Statement self = db.Prepare("SELECT class, written FROM keys WHERE id = ?1");
    self.Bind(1, key);
    if (self.Step()) {
        info.className = self.Text(0);
        info.written = self.Int(1);
    }
    // Names and classes are cast to blobs, so the lengths count bytes. coalesce turns the NULL max
    // of a childless key into 0.
    Statement subkeys = db.Prepare("SELECT count(*), coalesce(max(length(CAST(name AS BLOB))), 0),"
                                   " coalesce(max(length(CAST(class AS BLOB))), 0) FROM keys WHERE parent = ?1");
    subkeys.Bind(1, key).Step();
    info.maxSubkeyClass = static_cast<DWORD>(subkeys.Int(2));
    info.subkeys = static_cast<DWORD>(subkeys.Int(0));
    info.maxSubkeyName = static_cast<DWORD>(subkeys.Int(1));
    Statement values =
        db.Prepare("SELECT count(*), coalesce(max(length(CAST(name AS BLOB))), 0), coalesce(max(length(data)), 0)"
                   " FROM vals WHERE key = ?1");
    values.Bind(1, key).Step();
    info.values = static_cast<DWORD>(values.Int(0));
    info.maxValueName = static_cast<DWORD>(values.Int(1));
    info.maxValueData = static_cast<DWORD>(values.Int(2));
    return info;
}

}  // namespace mfpwin::registry
