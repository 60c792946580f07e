/*
 * Maps registry handles to keys of a registry file. The four predefined roots are resolved by path
 * from fixed base keys on every call; other handles are objects in the platform's handle space
 * that hold a file path, a key id and the granted rights. Resolving a predefined root creates its
 * key when it is missing. A handle keeps its file's path rather than a connection, so each call
 * gets the calling thread's connection to that file. The access and liveness checks throw
 * StoreError.
 */
#include "key_handles.h"

#include "handles/handle_space.h"
#include "store_error.h"
#include "user_sid.h"

namespace mfpwin::registry {

namespace {

// An open key in the platform's handle space: the registry file it belongs to, the key and the
// rights it was opened with.
struct KeyHandle : HandleObject {
    KeyHandle(std::string path, KeyId id, REGSAM rights) : dbPath(std::move(path)), key(id), access(rights) {}
    std::string dbPath;
    KeyId key;
    REGSAM access;
};

}  // namespace

REGSAM GrantedAccess(REGSAM requested)
{
    // Key rights and WOW64 flags pass through, while generic rights are replaced by key rights.
    // Example: GENERIC_READ | KEY_SET_VALUE gives KEY_READ | KEY_SET_VALUE.
    REGSAM granted = requested & (KEY_ALL_ACCESS | KEY_WOW64_32KEY | KEY_WOW64_64KEY);
    if (requested & (GENERIC_ALL | MAXIMUM_ALLOWED)) granted |= KEY_ALL_ACCESS;
    if (requested & GENERIC_READ) granted |= KEY_READ;
    if (requested & GENERIC_WRITE) granted |= KEY_WRITE;
    if (requested & GENERIC_EXECUTE) granted |= KEY_EXECUTE;
    return granted;
}

bool PredefinedRootPath(HKEY root, KeyId &base, std::vector<std::string> &names)
{
    names.clear();
    if (root == HKEY_LOCAL_MACHINE) {
        base = kMachineKeyId;
    } else if (root == HKEY_USERS) {
        base = kUsersKeyId;
    } else if (root == HKEY_CURRENT_USER) {
        base = kUsersKeyId;
        names = {CurrentUserSidText()};
    } else if (root == HKEY_CLASSES_ROOT) {
        base = kMachineKeyId;
        names = {"SOFTWARE", "Classes"};
    } else {
        return false;
    }
    return true;
}

bool IsPredefinedKey(Database &db, KeyId key)
{
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT}) {
        KeyId base = 0;
        std::vector<std::string> names;
        PredefinedRootPath(root, base, names);
        // A root whose key was never made finds nothing and is skipped, because an empty optional
        // never equals a key id.
        if (FindPath(db, base, names) == key) return true;
    }
    return false;
}

namespace {

KeyRef Resolve(HKEY handle, bool onlyReading)
{
    KeyId base = 0;
    std::vector<std::string> names;
    if (PredefinedRootPath(handle, base, names)) {
        Database &db = onlyReading ? CurrentDatabaseForReading() : CurrentDatabase();
        {
            ReadTransaction snapshot(db);
            if (auto found = FindPath(db, base, names)) return KeyRef{&db, *found, KEY_ALL_ACCESS, true};
        }
        // The missing root key is made under the write lock; CreatePath walks through any part of
        // the path that another writer made meanwhile.
        WriteTransaction transaction(db);
        bool created = false;
        KeyId key = CreatePath(db, base, names, "", created);
        transaction.Commit();
        return KeyRef{&db, key, KEY_ALL_ACCESS, true};
    }
    // A handle of another kind, or an unknown handle, casts to null and is refused.
    auto entry = std::dynamic_pointer_cast<KeyHandle>(LookupAnyHandle(handle));
    if (!entry) throw StoreError(ERROR_INVALID_HANDLE, "not an open registry key");
    // The handle's own file is used, not the current root's, so a handle opened under an earlier
    // root keeps reaching that file.
    Database &db = onlyReading ? DatabaseAtForReading(entry->dbPath) : DatabaseAt(entry->dbPath);
    return KeyRef{&db, entry->key, entry->access, false};
}

}  // namespace

KeyRef ResolveKey(HKEY handle) { return Resolve(handle, false); }

KeyRef ResolveKeyForReading(HKEY handle) { return Resolve(handle, true); }

void RequireAccess(const KeyRef &ref, REGSAM needed)
{
    if ((ref.access & needed) != needed) throw StoreError(ERROR_ACCESS_DENIED, "the key was not opened for this");
}

void RequireLive(const KeyRef &ref)
{
    if (!KeyExists(*ref.db, ref.key)) throw StoreError(ERROR_KEY_DELETED, "the key has been deleted");
}

HKEY NewKeyHandle(Database &db, KeyId key, REGSAM access)
{
    return reinterpret_cast<HKEY>(InsertHandle(std::make_shared<KeyHandle>(db.Path(), key, access)));
}

bool CloseKeyHandle(HKEY handle) { return RemoveHandleOf<KeyHandle>(handle); }

}  // namespace mfpwin::registry
