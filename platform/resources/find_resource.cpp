// FindResourceA and friends: the resource's bytes stay in the module's image, so loading and
// locking hand out pointers to them and freeing does nothing.
#include "mfpwin/kernel.h"
#include "mfpwin/resources.h"
#include "resources/module_resources.h"
#include "resources/resource_name.h"
#include "common/c_boundary.h"

namespace {

HRSRC Find(HMODULE module, LPCSTR type, LPCSTR name, std::optional<uint16_t> language)
{
    if (type == nullptr || name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    mfpwin::ModuleResourceState state{};
    std::shared_ptr<const mfpwin::ResourceDirectory> directory = mfpwin::ResourcesOf(module, state);
    if (!directory) {
        SetLastError(state == mfpwin::ModuleResourceState::Malformed ? ERROR_INVALID_DATA
                                                                     : ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // On failure, result tells a missing type apart from a missing name under an existing type.
    mfpwin::LookupResult result{};
    const mfpwin::ResourceEntry *entry =
        directory->Find(mfpwin::ResourceIdFromArgument(type), mfpwin::ResourceIdFromArgument(name), language, result);
    if (entry == nullptr) {
        SetLastError(result == mfpwin::LookupResult::TypeNotFound ? ERROR_RESOURCE_TYPE_NOT_FOUND
                                                                  : ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The handle is simply the entry's address in the directory; EntryOf turns it back into an
    // entry.
    return reinterpret_cast<HRSRC>(const_cast<mfpwin::ResourceEntry *>(entry));
}

// The entry behind a handle, when it belongs to the module.
const mfpwin::ResourceEntry *EntryOf(HMODULE module, HRSRC resource)
{
    mfpwin::ModuleResourceState state{};
    std::shared_ptr<const mfpwin::ResourceDirectory> directory = mfpwin::ResourcesOf(module, state);
    auto *entry = reinterpret_cast<const mfpwin::ResourceEntry *>(resource);
    // The pointer is checked with Owns before it is used, so a handle from another module, or any
    // value the directory did not hand out, gets ERROR_INVALID_HANDLE.
    if (!directory || resource == nullptr || !directory->Owns(entry)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return entry;
}

}  // namespace

MFPAPI HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type)
{
    // FindResourceA takes name before type, while Find takes type first; the arguments are swapped
    // here.
    return mfpcommon::CallAtBoundary<HRSRC>(nullptr, [&]() -> HRSRC { return Find(module, type, name, std::nullopt); });
}

MFPAPI HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language)
{
    // FindResourceExA already has type before name, and its language is passed through as a
    // required match.
    return mfpcommon::CallAtBoundary<HRSRC>(nullptr, [&]() -> HRSRC { return Find(module, type, name, language); });
}

MFPAPI DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    return mfpcommon::CallAtBoundary<DWORD>(0, [&]() -> DWORD {
        const mfpwin::ResourceEntry *entry = EntryOf(module, resource);
        // The size is cast to DWORD; a failed lookup returns 0 with the error already set.
        return entry != nullptr ? static_cast<DWORD>(entry->data.size()) : 0;
    });
}

MFPAPI HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    return mfpcommon::CallAtBoundary<HGLOBAL>(nullptr, [&]() -> HGLOBAL {
        const mfpwin::ResourceEntry *entry = EntryOf(module, resource);
        // No copy is made: the handle points straight at the entry's bytes in the module's data.
        return entry != nullptr ? const_cast<uint8_t *>(entry->data.data()) : nullptr;
    });
}

MFPAPI LPVOID LockResource(HGLOBAL resourceData)
{
    // There is nothing to lock, so the pointer LoadResource returned comes back unchanged.
    return mfpcommon::CallAtBoundary<LPVOID>(nullptr, [&]() -> LPVOID { return resourceData; });
}

MFPAPI BOOL FreeResource(HGLOBAL)
{
    // There is nothing to release; the call always returns FALSE.
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL { return FALSE; });
}
