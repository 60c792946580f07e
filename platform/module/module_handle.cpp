// GetModuleHandleA, GetModuleFileNameA and the address-to-module look-up.
#include <cstring>
#include <optional>
#include <string>

#include "mfpwin/kernel.h"
#include "mfpwin/module.h"
#include "module/module_image.h"
#include "common/c_boundary.h"

// A null name gives the main program's module; any other name goes to FindLoadedModule, and a miss
// returns null with ERROR_MOD_NOT_FOUND.
MFPAPI HMODULE GetModuleHandleA(LPCSTR moduleName)
{
    return mfpcommon::CallAtBoundary<HMODULE>(nullptr, [&]() -> HMODULE {
        HMODULE module = moduleName == nullptr ? mfpwin::MainProgramModule() : mfpwin::FindLoadedModule(moduleName);
        if (module == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
        return module;
    });
}

MFPAPI DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size)
{
    return mfpcommon::CallAtBoundary<DWORD>(0, [&]() -> DWORD {
        // A null handle means the main program; a handle that matches no loaded object yields no
        // path and ERROR_MOD_NOT_FOUND.
        std::optional<std::string> path = mfpwin::ModulePath(module == nullptr ? mfpwin::MainProgramModule() : module);
        if (!path) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        if (fileName == nullptr || size == 0) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        // A path that leaves no room for the terminator is cut: a 20-character path with size 8
        // writes 7 characters and a terminator and returns 8, so a result equal to size marks
        // truncation.
        if (path->size() >= size) {
            std::memcpy(fileName, path->data(), size - 1);
            fileName[size - 1] = '\0';
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return size;
        }
        std::memcpy(fileName, path->c_str(), path->size() + 1);
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(path->size());
    });
}

MFPAPI HMODULE MfpModuleFromAddress(const void *address)
{
    return mfpcommon::CallAtBoundary<HMODULE>(nullptr, [&]() -> HMODULE { return mfpwin::ModuleContaining(address); });
}
