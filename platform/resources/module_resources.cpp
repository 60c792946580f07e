#include "resources/module_resources.h"

#include <map>
#include <mutex>
#include <optional>
#include <span>

#include "module/module_image.h"
#include "common/c_boundary.h"

namespace {

// A module's embedded resource data, read into a directory when the first resource of the module
// is asked for: most loads of a library never show a dialog or load a string.
struct Registration {
    std::span<const uint8_t> bytes;
    bool read = false;
    std::shared_ptr<const mfpwin::ResourceDirectory> directory;  // null when malformed (once read)
};

std::mutex &RegistryLock()
{
    static auto *lock = new std::mutex;  // outlives every module's unregistration at exit
    return *lock;
}

std::map<HMODULE, Registration> &Registry()
{
    static auto *registry = new std::map<HMODULE, Registration>;
    return *registry;
}

}  // namespace

MFPAPI void MfpRegisterModuleResources(const void *begin, size_t size)
{
    mfp::CallAtBoundary([&] {
        HMODULE module = mfpwin::ModuleContaining(begin);
        if (module == nullptr) return;
        Registration registration;
        registration.bytes = std::span<const uint8_t>(static_cast<const uint8_t *>(begin), size);
        std::lock_guard lock(RegistryLock());
        Registry()[module] = std::move(registration);
    });
}

MFPAPI void MfpUnregisterModuleResources(const void *begin)
{
    mfp::CallAtBoundary([&] {
        HMODULE module = mfpwin::ModuleContaining(begin);
        std::lock_guard lock(RegistryLock());
        Registry().erase(module);
    });
}

namespace mfpwin {

std::shared_ptr<const ResourceDirectory> ResourcesOf(HMODULE module, ModuleResourceState &state)
{
    if (module == nullptr) module = MainProgramModule();
    std::lock_guard lock(RegistryLock());
    auto found = Registry().find(module);
    if (found == Registry().end()) {
        state = ModuleResourceState::Missing;
        return nullptr;
    }
    Registration &registration = found->second;
    if (!registration.read) {
        if (std::optional<ResourceDirectory> directory = ResourceDirectory::FromBytes(registration.bytes))
            registration.directory = std::make_shared<const ResourceDirectory>(std::move(*directory));
        registration.read = true;
    }
    state = registration.directory ? ModuleResourceState::Present : ModuleResourceState::Malformed;
    return registration.directory;
}

}  // namespace mfpwin
