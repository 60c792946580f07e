// Opening, creating, closing and deleting keys.
#include "key_handles.h"
#include "key_names.h"
#include "mfpwin/registry.h"
#include "store_error.h"
#include "common/c_boundary.h"

using namespace mfpwin::registry;

namespace {

// A null pointer and the empty string both stand for the key itself.
bool IsEmpty(LPCSTR text) { return text == nullptr || *text == '\0'; }

// The old forms take a path with one leading backslash, as 16-bit programs wrote them.
LPCSTR SkipLeadingBackslash(LPCSTR subKey) { return subKey && subKey[0] == '\\' ? subKey + 1 : subKey; }

}  // namespace

MFPAPI LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired, PHKEY phkResult)
{
    if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        KeyRef parent = ResolveKeyForReading(hKey);
        KeyId key = parent.key;
        // One snapshot covers both the path lookup and the liveness check, so both see the same
        // state of the store.
        ReadTransaction snapshot(*parent.db);
        // An empty subkey opens a new handle to the parent's own key, which must still exist. A
        // missing subkey is also checked against the parent, so a deleted parent reports
        // ERROR_KEY_DELETED rather than ERROR_FILE_NOT_FOUND.
        if (IsEmpty(lpSubKey)) {
            RequireLive(parent);
        } else {
            auto found = FindSubkeyPath(*parent.db, parent.key, lpSubKey);
            if (!found) {
                RequireLive(parent);
                return ERROR_FILE_NOT_FOUND;
            }
            key = *found;
        }
        *phkResult = NewKeyHandle(*parent.db, key, GrantedAccess(samDesired));
        return ERROR_SUCCESS;
    });
}

MFPAPI LSTATUS RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
        // An empty subkey hands back hKey itself, not a new handle.
        if (IsEmpty(lpSubKey)) {
            *phkResult = hKey;
            return ERROR_SUCCESS;
        }
        // The leading backslash is dropped here because SubkeyPathNames rejects one.
        return RegOpenKeyExA(hKey, SkipLeadingBackslash(lpSubKey), 0, MAXIMUM_ALLOWED, phkResult);
    });
}

MFPAPI LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*Reserved*/, LPSTR lpClass, DWORD /*dwOptions*/,
                               REGSAM samDesired, struct _SECURITY_ATTRIBUTES * /*lpSecurityAttributes*/,
                               PHKEY phkResult, LPDWORD lpdwDisposition)
{
    if (phkResult == nullptr || lpSubKey == nullptr) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        // The key is resolved for writing, so the connection's file is checked on every call.
        KeyRef parent = ResolveKey(hKey);
        std::vector<std::string> names = SubkeyPathNames(lpSubKey);
        Database &db = *parent.db;
        // A first lookup outside any transaction spares the write lock when the key already
        // exists. Once the lock is held, the path is looked up again, because another writer may
        // have made it in between.
        std::optional<KeyId> key = FindPath(db, parent.key, names);
        bool created = false;
        if (!key) {
            WriteTransaction transaction(db);
            RequireLive(parent);
            key = FindPath(db, parent.key, names);
            // Creating a subkey is a right of the key, not of the handle: a handle opened for
            // reading creates subkeys too, as on Windows.
            if (!key) key = CreatePath(db, parent.key, names, lpClass ? lpClass : "", created);
            transaction.Commit();
        } else if (names.empty()) {
            RequireLive(parent);
        }
        // created is true only when this call inserted the last key of the path; a path found on
        // the recheck counts as opened.
        if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        *phkResult = NewKeyHandle(db, *key, GrantedAccess(samDesired));
        return ERROR_SUCCESS;
    });
}

MFPAPI LSTATUS RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
        // As in RegOpenKeyA, an empty subkey returns hKey itself and creates nothing.
        if (IsEmpty(lpSubKey)) {
            *phkResult = hKey;
            return ERROR_SUCCESS;
        }
        return RegCreateKeyExA(hKey, SkipLeadingBackslash(lpSubKey), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               MAXIMUM_ALLOWED, nullptr, phkResult, nullptr);
    });
}

MFPAPI LSTATUS RegCloseKey(HKEY hKey)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        KeyId base = 0;
        std::vector<std::string> names;
        // Predefined roots are never in the handle space, so closing one succeeds and does
        // nothing. The base and names are filled in but not used.
        if (PredefinedRootPath(hKey, base, names)) return ERROR_SUCCESS;
        return CloseKeyHandle(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
    });
}

MFPAPI LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey)
{
    if (lpSubKey == nullptr) return ERROR_INVALID_PARAMETER;
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        KeyRef parent = ResolveKey(hKey);
        std::vector<std::string> names = SubkeyPathNames(lpSubKey);
        Database &db = *parent.db;
        WriteTransaction transaction(db);
        RequireLive(parent);
        // Only an empty path, which deletes the handle's own key, requires DELETE on the handle.
        if (names.empty()) RequireAccess(parent, DELETE);
        auto key = FindPath(db, parent.key, names);
        if (!key) return ERROR_FILE_NOT_FOUND;
        // Only a leaf key is deleted. A key with subkeys, or one standing for a predefined root,
        // gives ERROR_ACCESS_DENIED, and the uncommitted transaction rolls back.
        if (IsPredefinedKey(db, *key) || CountSubkeys(db, *key) > 0) return ERROR_ACCESS_DENIED;
        // DeleteTree removes the key's values along with the key.
        DeleteTree(db, *key);
        transaction.Commit();
        return ERROR_SUCCESS;
    });
}

MFPAPI LSTATUS RegDeleteTreeA(HKEY hKey, LPCSTR lpSubKey)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        KeyRef parent = ResolveKey(hKey);
        Database &db = *parent.db;
        WriteTransaction transaction(db);
        RequireLive(parent);
        // An empty path empties the handle's own key of its values and subkeys but keeps the key
        // itself.
        if (IsEmpty(lpSubKey)) {
            RequireAccess(parent, KEY_SET_VALUE | KEY_ENUMERATE_SUB_KEYS);
            ClearKey(db, parent.key);
        } else {
            auto key = FindPath(db, parent.key, SubkeyPathNames(lpSubKey));
            if (!key) return ERROR_FILE_NOT_FOUND;
            // Unlike in RegDeleteKeyA, subkeys do not stop the delete; only keys of predefined
            // roots are refused.
            if (IsPredefinedKey(db, *key)) return ERROR_ACCESS_DENIED;
            DeleteTree(db, *key);
        }
        transaction.Commit();
        return ERROR_SUCCESS;
    });
}

MFPAPI LSTATUS RegFlushKey(HKEY hKey)
{
    // Every change is committed by the call that makes it; there is nothing left to write.
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        // Resolving and the liveness check still run, so a bad or deleted handle reports its error
        // here too.
        RequireLive(ResolveKey(hKey));
        return ERROR_SUCCESS;
    });
}
