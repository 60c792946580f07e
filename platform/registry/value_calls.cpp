// Reading, writing and deleting values of an open key.
#include "key_handles.h"
#include "mfpwin/registry.h"
#include "store_error.h"
#include "value_data.h"

using namespace mfpwin::registry;

// A null name and "" select the same value, the one the .reg writer spells as @.
static std::string_view ValueName(LPCSTR name) { return name ? std::string_view(name) : std::string_view(); }

MFPAPI LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD /*lpReserved*/, LPDWORD lpType, LPBYTE lpData,
                                LPDWORD lpcbData)
{
    // This is checked before the boundary, so no key is resolved for this malformed call.
    if (lpData != nullptr && lpcbData == nullptr) return ERROR_INVALID_PARAMETER;
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        KeyRef ref = ResolveKeyForReading(hKey);
        RequireAccess(ref, KEY_QUERY_VALUE);
        ReadTransaction snapshot(*ref.db);
        auto value = FindValue(*ref.db, ref.key, ValueName(lpValueName));
        if (!value) {
            // RequireLive runs before ERROR_FILE_NOT_FOUND is returned, so its own failure takes
            // precedence for a key that is no longer live.
            RequireLive(ref);
            return ERROR_FILE_NOT_FOUND;
        }
        return CopyValueData(value->type, value->data, lpType, lpData, lpcbData);
    });
}

MFPAPI LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD /*Reserved*/, DWORD dwType, const BYTE *lpData,
                              DWORD cbData)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        // Null data with a size of zero is allowed and stores empty data; the view below is given
        // length 0 in that case.
        if (lpData == nullptr && cbData != 0) return ERROR_NOACCESS;
        std::string_view name = ValueName(lpValueName);
        // The limit is compared against the name's length in bytes.
        if (name.size() > MFP_REG_MAX_VALUE_NAME) return ERROR_INVALID_PARAMETER;
        KeyRef ref = ResolveKey(hKey);
        RequireAccess(ref, KEY_SET_VALUE);
        WriteTransaction transaction(*ref.db);
        // The liveness check comes after the write transaction has started, so the check and the
        // change see the same state.
        RequireLive(ref);
        SetValue(*ref.db, ref.key, name, dwType,
                 std::string_view(reinterpret_cast<const char *>(lpData), lpData ? cbData : 0));
        transaction.Commit();
        return ERROR_SUCCESS;
    });
}

MFPAPI LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        KeyRef ref = ResolveKey(hKey);
        RequireAccess(ref, KEY_SET_VALUE);
        WriteTransaction transaction(*ref.db);
        RequireLive(ref);
        // A missing value returns without Commit, so nothing is written.
        if (!DeleteValue(*ref.db, ref.key, ValueName(lpValueName))) return ERROR_FILE_NOT_FOUND;
        transaction.Commit();
        return ERROR_SUCCESS;
    });
}
