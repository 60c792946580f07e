// The one handle space of the platform. Every object the platform hands out by handle (registry
// keys, kernel objects, printers) gets its value here, so that a value never names two live
// objects, and every call looks its handle up by kind: a handle of another kind, a closed one or
// a made-up value is reported as ERROR_INVALID_HANDLE and changes nothing.
//
// Windows and GDI objects keep their own numbering, and a module's handle is the address of its
// image, as on Windows; the predefined registry keys keep their fixed values, which lie outside
// the range handed out here.
#pragma once

#include <memory>

#include "mfpwin/kernel.h"
#include "mfpwin/types.h"

namespace mfpwin {

// Base of every object held in the handle space; each kind of object derives from it.
class HandleObject {
public:
    virtual ~HandleObject() = default;
};

// A new handle for the object: a multiple of 4 from 0x10000 on, never null, never a pseudo
// handle, never the value of a handle still open.
HANDLE InsertHandle(std::shared_ptr<HandleObject> object);

// The object behind a handle, whatever its kind, or null when the handle is not open.
std::shared_ptr<HandleObject> LookupAnyHandle(HANDLE handle);

// Closes a handle when its object is accepted by isKind; false (and nothing closed) otherwise.
bool RemoveHandleIf(HANDLE handle, bool (*isKind)(const HandleObject &));

// The object behind a handle when it is of kind T; otherwise null with the last error set to
// ERROR_INVALID_HANDLE.
template <typename T> std::shared_ptr<T> LookupHandleAs(HANDLE handle)
{
    std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(LookupAnyHandle(handle));
    if (!object) SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

// Closes a handle of kind T; false, and nothing closed, for a handle of another kind or none.
template <typename T> bool RemoveHandleOf(HANDLE handle)
{
    return RemoveHandleIf(handle,
                          [](const HandleObject &object) { return dynamic_cast<const T *>(&object) != nullptr; });
}

}  // namespace mfpwin
