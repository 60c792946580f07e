// Loads the GTK front end's module on first use, from the folder of this library (where the build
// and an installation put it), else by name from the system's library path. Without the module
// (GTK was not found at build time, or it is not installed) windows are headless.
#include <dlfcn.h>

#include <mutex>
#include <string>

#include "user/front_end.h"

namespace mfpwin::user {

namespace {

using Entry = FrontEnd *(*)();

void *OpenModule()
{
    Dl_info self{};
    if (dladdr(reinterpret_cast<void *>(&GtkFrontEnd), &self) != 0 && self.dli_fname != nullptr) {
        std::string path = self.dli_fname;
        const size_t slash = path.rfind('/');
        path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + MFPWIN_GTK_MODULE;
        if (void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    }
    return dlopen(MFPWIN_GTK_MODULE, RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

FrontEnd *GtkFrontEnd()
{
    static Entry entry = nullptr;
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        // The module stays loaded for the life of the process: its thread and windows live on.
        if (void *module = OpenModule()) entry = reinterpret_cast<Entry>(dlsym(module, MFPWIN_GTK_ENTRY));
    });
    return entry != nullptr ? entry() : nullptr;
}

}  // namespace mfpwin::user
