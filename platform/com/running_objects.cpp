// The running-object table of the process and OleRun.
#include <algorithm>
#include <map>
#include <mutex>

#include "com/com_internal.h"
#include "common/c_boundary.h"

namespace {

// One registration. A strong one holds a reference on object until it is revoked; a weak one keeps
// only the pointer.
struct ActiveObject {
    CLSID clsid;
    IUnknown *object;
    bool strong;
};

std::mutex tableLock;
std::map<DWORD, ActiveObject> table;
// Cookies count from 1, and several registrations of the same class may coexist.
DWORD nextCookie = 1;

bool SameGuid(REFGUID a, REFGUID b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 && std::equal(a.Data4, a.Data4 + 8, b.Data4);
}

}  // namespace

MFPAPI HRESULT RegisterActiveObject(LPUNKNOWN object, REFCLSID clsid, DWORD flags, LPDWORD cookie)
{
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [&] {
        if (object == nullptr || cookie == nullptr) return E_INVALIDARG;
        const bool strong = (flags & ACTIVEOBJECT_WEAK) == 0;
        std::lock_guard lock(tableLock);
        // A weak registration takes no reference, yet GetActiveObject still hands its pointer out,
        // so it must be revoked before the object goes away.
        if (strong) object->AddRef();
        *cookie = nextCookie++;
        table.emplace(*cookie, ActiveObject{clsid, object, strong});
        return S_OK;
    });
}

MFPAPI HRESULT RevokeActiveObject(DWORD cookie, LPVOID)
{
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [&] {
        ActiveObject revoked{};
        {
            std::lock_guard lock(tableLock);
            auto found = table.find(cookie);
            // An unknown or already revoked cookie gives E_INVALIDARG.
            if (found == table.end()) return E_INVALIDARG;
            revoked = found->second;
            table.erase(found);
        }
        // Released outside the lock: the object's release may revoke or register others.
        if (revoked.strong) revoked.object->Release();
        return S_OK;
    });
}

MFPAPI HRESULT GetActiveObject(REFCLSID clsid, LPVOID, LPUNKNOWN *object)
{
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [&] {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        std::lock_guard lock(tableLock);
        // The map runs in cookie order, so among several registrations of the class the earliest
        // one still present is returned, with a reference added for the caller.
        for (const auto &[cookie, entry] : table) {
            if (!SameGuid(entry.clsid, clsid)) continue;
            entry.object->AddRef();
            *object = entry.object;
            return S_OK;
        }
        return MK_E_UNAVAILABLE;
    });
}

MFPAPI HRESULT OleRun(LPUNKNOWN object)
{
    // Only the pointer is checked; nothing is started.
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [&] { return object != nullptr ? S_OK : E_INVALIDARG; });
}
