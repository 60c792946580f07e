// A library loaded for the length of one call and freed on every way out.
#pragma once

#include "mfpwin.h"

namespace mfpaddress {

class LoadedModule {
public:
    explicit LoadedModule(const char *path) : module_(LoadLibraryA(path)) {}
    ~LoadedModule()
    {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    LoadedModule(const LoadedModule &) = delete;
    LoadedModule &operator=(const LoadedModule &) = delete;
    HMODULE Handle() const { return module_; }

private:
    HMODULE module_;
};

}  // namespace mfpaddress
