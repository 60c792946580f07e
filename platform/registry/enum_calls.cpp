// Enumerating subkeys and values, and the summary of a key.
#include <cstring>

#include "key_handles.h"
#include "mfpwin/registry.h"
#include "store_error.h"
#include "value_data.h"
#include "common/c_boundary.h"

using namespace mfpwin::registry;

namespace {

// Stores a FileTimeNow-style tick count into a caller's FILETIME. A null target is skipped, so an
// optional output pointer can be passed straight in. Example: 0x0000000100000002 is stored as the
// halves {2, 1}.
void StoreFileTime(struct _FILETIME *target, int64_t fileTime)
{
    if (target == nullptr) return;
    // FILETIME is two DWORDs, low half first.
    const DWORD halves[2] = {static_cast<DWORD>(fileTime & 0xffffffff), static_cast<DWORD>(fileTime >> 32)};
    std::memcpy(static_cast<void *>(target), halves, sizeof halves);
}

}  // namespace

MFPAPI LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD /*lpReserved*/,
                             LPSTR lpClass, LPDWORD lpcchClass, struct _FILETIME *lpftLastWriteTime)
{
    // These argument checks run before the boundary call and touch no store. A class buffer
    // without its length pointer is refused, while a null class buffer simply skips the class.
    if (lpName == nullptr || lpcchName == nullptr || (lpClass != nullptr && lpcchClass == nullptr))
        return ERROR_INVALID_PARAMETER;
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        KeyRef ref = ResolveKeyForReading(hKey);
        RequireAccess(ref, KEY_ENUMERATE_SUB_KEYS);
        // An empty result comes both from an index past the last subkey and from a key deleted
        // since the handle was opened. The liveness check runs only on that path, so a deleted key
        // throws ERROR_KEY_DELETED and a hit pays for no extra query.
        auto entry = SubkeyAt(*ref.db, ref.key, dwIndex);
        if (!entry) {
            RequireLive(ref);
            return ERROR_NO_MORE_ITEMS;
        }
        // The name is copied first; if its buffer is too small, the class and the write time are
        // left untouched.
        LSTATUS status = CopyName(entry->name, lpName, lpcchName);
        if (status != ERROR_SUCCESS) return status;
        if (lpClass != nullptr) {
            status = CopyName(entry->className, lpClass, lpcchClass);
            if (status != ERROR_SUCCESS) return status;
        }
        StoreFileTime(lpftLastWriteTime, entry->written);
        return ERROR_SUCCESS;
    });
}

MFPAPI LSTATUS RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        // The old form has no length pointer, so the count is passed by the address of this call's
        // own parameter, and any length written back stays here.
        return RegEnumKeyExA(hKey, dwIndex, lpName, &cchName, nullptr, nullptr, nullptr, nullptr);
    });
}

MFPAPI LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                             LPDWORD /*lpReserved*/, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    // Value data is optional, but a data buffer must come with its size pointer. A missing entry
    // is told apart from a deleted key in the same way as in RegEnumKeyExA.
    if (lpValueName == nullptr || lpcchValueName == nullptr || (lpData != nullptr && lpcbData == nullptr))
        return ERROR_INVALID_PARAMETER;
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        KeyRef ref = ResolveKeyForReading(hKey);
        RequireAccess(ref, KEY_QUERY_VALUE);
        auto value = ValueAt(*ref.db, ref.key, dwIndex);
        if (!value) {
            RequireLive(ref);
            return ERROR_NO_MORE_ITEMS;
        }
        LSTATUS status = CopyName(value->name, lpValueName, lpcchValueName);
        if (status != ERROR_SUCCESS) return status;
        // Values are indexed in the store's seq order, so a value rewritten by SetValue keeps its
        // index.
        return CopyValueData(value->type, value->data, lpType, lpData, lpcbData);
    });
}

MFPAPI LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD /*lpReserved*/,
                                LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                                LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                LPDWORD lpcbSecurityDescriptor, struct _FILETIME *lpftLastWriteTime)
{
    if (lpClass != nullptr && lpcchClass == nullptr) return ERROR_INVALID_PARAMETER;
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        KeyRef ref = ResolveKeyForReading(hKey);
        RequireAccess(ref, KEY_QUERY_VALUE);
        KeyInfo info;
        {
            // One snapshot covers the liveness check and every count, so the figures agree with
            // each other even while another process writes. The snapshot ends before anything is
            // written to caller memory.
            ReadTransaction snapshot(*ref.db);
            RequireLive(ref);
            info = QueryKeyInfo(*ref.db, ref.key);
        }
        LSTATUS status = ERROR_SUCCESS;
        // Without a class buffer but with a length pointer, only the class length is reported.
        if (lpClass != nullptr)
            status = CopyName(info.className, lpClass, lpcchClass);
        else if (lpcchClass != nullptr)
            *lpcchClass = static_cast<DWORD>(info.className.size());
        // This is reached only when a class buffer was given, so lpcchClass is non-null here. It
        // is set to the class length so the caller can size a retry.
        if (status != ERROR_SUCCESS) {
            *lpcchClass = static_cast<DWORD>(info.className.size());
            return status;
        }
        if (lpcSubKeys) *lpcSubKeys = info.subkeys;
        if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = info.maxSubkeyName;
        if (lpcbMaxClassLen) *lpcbMaxClassLen = info.maxSubkeyClass;
        if (lpcValues) *lpcValues = info.values;
        if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = info.maxValueName;
        if (lpcbMaxValueLen) *lpcbMaxValueLen = info.maxValueData;
        // No security descriptor is kept, so its size is always reported as zero.
        if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
        StoreFileTime(lpftLastWriteTime, info.written);
        return ERROR_SUCCESS;
    });
}
