// The socket layer's bracket, the name-space provider list and SAP service lookups over the
// root's service table.

#include <atomic>
#include <memory>
#include <cstring>
#include <mutex>
#include <set>

#include "common/c_boundary.h"
#include "mfpwin/kernel.h"
#include "mfpwin/winsock.h"
#include "net/ipx_config.h"
#include "common/ascii_case.h"
#include "common/bounded_copy.h"

using namespace mfpwin::net;

namespace {

// Counts successful WSAStartup calls; WSACleanup takes one off and never lets it go below zero.
std::atomic<int> startupCount{0};

// The SAP service class: {000B<type>-0000-0000-C000-000000000046}.
bool SapTypeOfClass(const GUID &serviceClass, uint16_t &type)
{
    static const BYTE tail[8] = {0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    // The high 16 bits of Data1 must be 0x000B and the low 16 bits carry the SAP type, so Data1
    // 0x000B0004 yields type 4.
    if ((serviceClass.Data1 >> 16) != 0x000B || serviceClass.Data2 != 0 || serviceClass.Data3 != 0 ||
        std::memcmp(serviceClass.Data4, tail, 8) != 0)
        return false;
    type = static_cast<uint16_t>(serviceClass.Data1 & 0xFFFF);
    return true;
}

// One open service query: the matching services are copied in at begin, next indexes the one to
// hand out, and flags are ORed with each next call's own.
struct Lookup {
    std::vector<SapService> results;
    size_t next = 0;
    DWORD flags = 0;
    GUID serviceClass{};
};

// Every handle given out is a Lookup pointer listed here; next and end check that a handle is in
// this set, under the mutex, before they touch it.
std::mutex lookupsMutex;
std::set<Lookup *> lookups;

// Stores the code as the thread's last error, where WSAGetLastError reads it, and returns
// SOCKET_ERROR.
int Fail(int error)
{
    SetLastError(static_cast<DWORD>(error));
    return SOCKET_ERROR;
}

}  // namespace

MFPAPI int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData)
{
    return mfpcommon::CallAtBoundary(static_cast<int>(WSAENOBUFS), [&] {
        // Unlike the other calls, startup returns its error code directly rather than through the
        // last error.
        if (lpWSAData == nullptr) return static_cast<int>(WSAEFAULT);
        std::memset(lpWSAData, 0, sizeof *lpWSAData);
        // The version is capped at 2.2: a request of 0x0101 keeps 0x0101, and 0x0303 becomes
        // 0x0202.
        lpWSAData->wVersion = wVersionRequested < 0x0202 ? wVersionRequested : 0x0202;
        lpWSAData->wHighVersion = 0x0202;
        mfpcommon::CopyTextBounded(lpWSAData->szDescription, sizeof lpWSAData->szDescription,
                                   "MfpWin Sockets 2.2 (IPX over loopback UDP)");
        mfpcommon::CopyTextBounded(lpWSAData->szSystemStatus, sizeof lpWSAData->szSystemStatus, "Running");
        startupCount.fetch_add(1);
        return 0;
    });
}

MFPAPI int WSACleanup(void)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        int count = startupCount.load();
        // On failure compare_exchange_weak reloads count, so the loop ends either after a
        // decrement, with count holding the earlier value, or when count is 0.
        while (count > 0 && !startupCount.compare_exchange_weak(count, count - 1)) {
        }
        if (count == 0) return Fail(WSANOTINITIALISED);
        return 0;
    });
}

MFPAPI int WSAGetLastError(void) { return static_cast<int>(GetLastError()); }

MFPAPI void WSASetLastError(int iError) { SetLastError(static_cast<DWORD>(iError)); }

MFPAPI INT WSAEnumNameSpaceProvidersA(LPDWORD lpdwBufferLength, LPWSANAMESPACE_INFOA lpnspBuffer)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        if (lpdwBufferLength == nullptr) return Fail(WSAEFAULT);
        const std::vector<NameSpaceProvider> providers = ReadNameSpaceProviders();
        // The buffer holds the info array first and then each identifier with its NUL; two
        // providers named with 3 and 5 characters need 2 info structs plus 10 bytes.
        size_t needed = providers.size() * sizeof(WSANAMESPACE_INFOA);
        for (const NameSpaceProvider &provider : providers) needed += provider.identifier.size() + 1;
        if (needed > 0xFFFFFFFFu) return Fail(WSAENOBUFS);
        // With no providers nothing is written and 0 is returned; otherwise a short or missing
        // buffer gets the needed size back.
        if (needed > 0 && (lpnspBuffer == nullptr || *lpdwBufferLength < needed)) {
            *lpdwBufferLength = static_cast<DWORD>(needed);
            return Fail(WSAEFAULT);
        }
        char *text = reinterpret_cast<char *>(lpnspBuffer + providers.size());
        for (size_t i = 0; i < providers.size(); ++i) {
            WSANAMESPACE_INFOA &info = lpnspBuffer[i];
            info.NSProviderId = providers[i].providerId;
            info.dwNameSpace = providers[i].nameSpace;
            info.fActive = providers[i].active;
            info.dwVersion = providers[i].version;
            std::memcpy(text, providers[i].identifier.c_str(), providers[i].identifier.size() + 1);
            info.lpszIdentifier = text;
            text += providers[i].identifier.size() + 1;
        }
        SetLastError(0);
        return static_cast<INT>(providers.size());
    });
}

MFPAPI INT WSALookupServiceBeginA(LPWSAQUERYSETA lpqsRestrictions, DWORD dwControlFlags, LPHANDLE lphLookup)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        if (lpqsRestrictions == nullptr || lphLookup == nullptr || lpqsRestrictions->dwSize < sizeof(WSAQUERYSETA))
            return Fail(WSAEFAULT);
        if (lpqsRestrictions->lpServiceClassId == nullptr) return Fail(WSAEINVAL);
        const DWORD nameSpace = lpqsRestrictions->dwNameSpace;
        // Only NS_ALL and NS_SAP are answered, and only while some provider for NS_SAP is active.
        if (nameSpace != NS_ALL && nameSpace != NS_SAP) return Fail(WSASERVICE_NOT_FOUND);
        bool served = false;
        for (const NameSpaceProvider &provider : ReadNameSpaceProviders())
            served = served || (provider.active && provider.nameSpace == NS_SAP);
        if (!served) return Fail(WSASERVICE_NOT_FOUND);

        auto lookup = std::make_unique<Lookup>();
        lookup->flags = dwControlFlags;
        lookup->serviceClass = *lpqsRestrictions->lpServiceClassId;
        uint16_t type = 0;
        const char *instance = lpqsRestrictions->lpszServiceInstanceName;
        // A null name or "*" matches every service; any other name is compared case-insensitively
        // in ASCII.
        const bool everyName = instance == nullptr || std::strcmp(instance, "*") == 0;
        // A class that is not a SAP class still opens a lookup, with no results, so the first next
        // call fails with WSA_E_NO_MORE.
        if (SapTypeOfClass(lookup->serviceClass, type)) {
            // The results are fixed here; services added or removed later are not seen by this
            // lookup.
            for (const SapService &service : ReadSapServices())
                if (service.type == type && (everyName || mfpcommon::EqualsAsciiNoCase(service.name, instance)))
                    lookup->results.push_back(service);
        }
        std::lock_guard lock(lookupsMutex);
        // The lookup is inserted before ownership is released, so if the insert throws, the
        // unique_ptr still frees it.
        lookups.insert(lookup.get());
        *lphLookup = lookup.release();
        SetLastError(0);
        return 0;
    });
}

MFPAPI INT WSALookupServiceNextA(HANDLE hLookup, DWORD dwControlFlags, LPDWORD lpdwBufferLength,
                                 LPWSAQUERYSETA lpqsResults)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        // The lock is held for the whole call so that an end on another thread cannot delete the
        // lookup while it is in use.
        std::lock_guard lock(lookupsMutex);
        auto *lookup = static_cast<Lookup *>(hLookup);
        if (lookups.count(lookup) == 0) return Fail(ERROR_INVALID_HANDLE);
        if (lpdwBufferLength == nullptr) return Fail(WSAEFAULT);
        if (lookup->next >= lookup->results.size()) return Fail(WSA_E_NO_MORE);
        const SapService &service = lookup->results[lookup->next];
        const DWORD flags = lookup->flags | dwControlFlags;

        // Layout: the query set, one CSADDR_INFO, the local and the remote IPX address, the
        // service class, the instance name.
        const size_t nameBytes = (flags & LUP_RETURN_NAME) ? service.name.size() + 1 : 0;
        // All parts go into the caller's one buffer; a name "PRN" with LUP_RETURN_NAME adds 4
        // bytes to the fixed size.
        const size_t needed =
            sizeof(WSAQUERYSETA) + sizeof(CSADDR_INFO) + 2 * sizeof(SOCKADDR_IPX) + sizeof(GUID) + nameBytes;
        // On a short buffer, next is not advanced, so a retry with the reported size returns the
        // same service.
        if (lpqsResults == nullptr || *lpdwBufferLength < needed) {
            *lpdwBufferLength = static_cast<DWORD>(needed);
            return Fail(WSAEFAULT);
        }
        auto *base = reinterpret_cast<unsigned char *>(lpqsResults);
        // Zeroing leaves every part that was not asked for as a null pointer or a zero count.
        std::memset(base, 0, needed);
        auto *csAddr = reinterpret_cast<CSADDR_INFO *>(base + sizeof(WSAQUERYSETA));
        auto *local = reinterpret_cast<SOCKADDR_IPX *>(base + sizeof(WSAQUERYSETA) + sizeof(CSADDR_INFO));
        SOCKADDR_IPX *remote = local + 1;
        auto *serviceClass = reinterpret_cast<GUID *>(remote + 1);
        char *name = reinterpret_cast<char *>(serviceClass + 1);

        lpqsResults->dwSize = sizeof(WSAQUERYSETA);
        lpqsResults->dwNameSpace = NS_SAP;
        *serviceClass = lookup->serviceClass;
        if (flags & LUP_RETURN_TYPE) lpqsResults->lpServiceClassId = serviceClass;
        if (nameBytes != 0) {
            std::memcpy(name, service.name.c_str(), nameBytes);
            lpqsResults->lpszServiceInstanceName = name;
        }
        if (flags & LUP_RETURN_ADDR) {
            *local = ToSockaddr(LocalIpxAddress().value_or(IpxEndpoint{}));
            *remote = ToSockaddr(service.address);
            csAddr->LocalAddr = {reinterpret_cast<sockaddr *>(local), sizeof(SOCKADDR_IPX)};
            csAddr->RemoteAddr = {reinterpret_cast<sockaddr *>(remote), sizeof(SOCKADDR_IPX)};
            csAddr->iSocketType = SOCK_DGRAM;
            csAddr->iProtocol = NSPROTO_IPX;
            lpqsResults->dwNumberOfCsAddrs = 1;
            lpqsResults->lpcsaBuffer = csAddr;
        }
        // The lookup advances only once a result has been written.
        ++lookup->next;
        SetLastError(0);
        return 0;
    });
}

MFPAPI INT WSALookupServiceEnd(HANDLE hLookup)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        auto *lookup = static_cast<Lookup *>(hLookup);
        {
            std::lock_guard lock(lookupsMutex);
            // Removal from the set happens under the lock, and the delete after it; a second end,
            // or a next, on the same handle then fails with ERROR_INVALID_HANDLE.
            if (lookups.erase(lookup) == 0) return Fail(ERROR_INVALID_HANDLE);
        }
        delete lookup;
        return 0;
    });
}
