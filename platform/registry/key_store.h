// Keys and values in the registry database, addressed by key identifiers. These functions run
// inside the caller's transaction (or as single statements); they never start one themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"
#include "mfpwin/types.h"
#include "store_entries.h"

namespace mfpwin::registry {

// The two keys every database holds from its creation.
constexpr KeyId kMachineKeyId = 1;  // HKEY_LOCAL_MACHINE
constexpr KeyId kUsersKeyId = 2;    // HKEY_USERS

struct KeyInfo {
    std::string className;
    DWORD subkeys = 0;
    DWORD maxSubkeyName = 0;  // characters, without terminating zero
    DWORD maxSubkeyClass = 0;
    DWORD values = 0;
    DWORD maxValueName = 0;  // characters, without terminating zero
    DWORD maxValueData = 0;  // bytes
    int64_t written = 0;
};

int64_t FileTimeNow();

bool KeyExists(Database &db, KeyId key);
// The key's name as it was created.
std::string KeyName(Database &db, KeyId key);
std::optional<KeyId> FindSubkey(Database &db, KeyId parent, std::string_view name);
std::optional<KeyId> FindPath(Database &db, KeyId start, const std::vector<std::string> &names);
// The names of a subkey path as a caller hands it in. A path no key can have (a leading
// backslash, an empty name, a name too long, too many names) throws StoreError with
// ERROR_BAD_PATHNAME or ERROR_INVALID_PARAMETER.
std::vector<std::string> SubkeyPathNames(std::string_view path);
// The key a subkey path below start leads to, as FindPath finds it from SubkeyPathNames(path). A
// path looked up before while the store held the same change number is answered from memory by
// one lookup of the whole path.
std::optional<KeyId> FindSubkeyPath(Database &db, KeyId start, std::string_view path);
// Levels of the key below the top keys (HKEY_LOCAL_MACHINE and HKEY_USERS are 0).
size_t KeyDepth(Database &db, KeyId key);
// Creates every missing key of the path below start; created tells whether the last one is new.
// A new key deeper than MFP_REG_MAX_KEY_DEPTH, or with a name IsStorableName refuses, throws
// StoreError(ERROR_INVALID_PARAMETER) and creates nothing more.
KeyId CreatePath(Database &db, KeyId start, const std::vector<std::string> &names, std::string_view className,
                 bool &created);

DWORD CountSubkeys(Database &db, KeyId key);
std::optional<SubkeyEntry> SubkeyAt(Database &db, KeyId key, DWORD index);
std::vector<SubkeyEntry> Subkeys(Database &db, KeyId key);  // sorted without regard to case
// Removes the key with every key and value below it.
void DeleteTree(Database &db, KeyId key);
// Removes every value and subkey of the key (and everything below), keeping the key itself.
void ClearKey(Database &db, KeyId key);

std::optional<ValueEntry> FindValue(Database &db, KeyId key, std::string_view name);
std::optional<ValueEntry> ValueAt(Database &db, KeyId key, DWORD index);
std::vector<ValueEntry> Values(Database &db, KeyId key);  // in the order they were first set
void SetValue(Database &db, KeyId key, std::string_view name, DWORD type, std::string_view data);
bool DeleteValue(Database &db, KeyId key, std::string_view name);

KeyInfo QueryKeyInfo(Database &db, KeyId key);

}  // namespace mfpwin::registry
