// Reading and copying security identifiers in their binary layout.
#include <cstring>

#include "mfpwin/kernel.h"
#include "mfpwin/security.h"
#include "common/c_boundary.h"

namespace {

// The sub-authorities follow these 8 bytes as 32-bit values.
constexpr size_t SidHeaderSize = 8;  // revision, count, six authority bytes

BYTE *Bytes(PSID sid) { return static_cast<BYTE *>(sid); }

}  // namespace

MFPAPI BOOL IsValidSid(PSID sid)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!sid) return FALSE;
        const SID *header = static_cast<const SID *>(sid);
        // Only the header is checked: the revision must match and the count may not exceed the
        // maximum. The sub-authority bytes themselves are not examined.
        return header->Revision == SID_REVISION && header->SubAuthorityCount <= SID_MAX_SUB_AUTHORITIES;
    });
}

MFPAPI DWORD GetLengthSid(PSID sid)
{
    return mfpcommon::CallAtBoundary<DWORD>(0, [&]() -> DWORD {
        if (!IsValidSid(sid)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Four bytes per sub-authority are added to the header. For example, two sub-authorities
        // give 8 + 8 = 16.
        return static_cast<DWORD>(SidHeaderSize + sizeof(DWORD) * static_cast<const SID *>(sid)->SubAuthorityCount);
    });
}

MFPAPI PSID_IDENTIFIER_AUTHORITY GetSidIdentifierAuthority(PSID sid)
{
    return mfpcommon::CallAtBoundary<PSID_IDENTIFIER_AUTHORITY>(nullptr, [&]() -> PSID_IDENTIFIER_AUTHORITY {
        if (!IsValidSid(sid)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // The last error is reset on success, so a value left by an earlier failure does not
        // remain alongside a valid pointer.
        SetLastError(ERROR_SUCCESS);
        return &static_cast<SID *>(sid)->IdentifierAuthority;
    });
}

MFPAPI PUCHAR GetSidSubAuthorityCount(PSID sid)
{
    return mfpcommon::CallAtBoundary<PUCHAR>(nullptr, [&]() -> PUCHAR {
        if (!IsValidSid(sid)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        SetLastError(ERROR_SUCCESS);
        return &static_cast<SID *>(sid)->SubAuthorityCount;
    });
}

// An index past the identifier's sub-authorities gives null instead of an address outside it.
MFPAPI PDWORD GetSidSubAuthority(PSID sid, DWORD index)
{
    return mfpcommon::CallAtBoundary<PDWORD>(nullptr, [&]() -> PDWORD {
        // The index must be below the count. For example, a count of 2 allows only indexes 0 and
        // 1.
        if (!IsValidSid(sid) || index >= static_cast<const SID *>(sid)->SubAuthorityCount) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        SetLastError(ERROR_SUCCESS);
        // Index 1 lands at byte 8 + 4 = 12 of the identifier.
        return reinterpret_cast<PDWORD>(Bytes(sid) + SidHeaderSize + sizeof(DWORD) * index);
    });
}

MFPAPI BOOL EqualSid(PSID first, PSID second)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsValidSid(first) || !IsValidSid(second)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        SetLastError(ERROR_SUCCESS);
        // Lengths are compared first so that memcmp never reads past the shorter identifier. Equal
        // lengths then compare revision, authority and every sub-authority byte for byte.
        DWORD length = GetLengthSid(first);
        return length == GetLengthSid(second) && std::memcmp(first, second, length) == 0;
    });
}

MFPAPI BOOL CopySid(DWORD destinationLength, PSID destination, PSID source)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!IsValidSid(source) || !destination) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        DWORD length = GetLengthSid(source);
        // A buffer that is too small is refused before anything is written.
        if (destinationLength < length) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        // memmove still copies correctly when source and destination overlap.
        std::memmove(destination, source, length);
        return TRUE;
    });
}
