/*
 * Keeps a process-wide map from each module to the resource directory parsed from its registered
 * bytes. Registration parses outside the lock and stores a null directory for bytes that fail to
 * parse, so ResourcesOf can tell Malformed from Missing. Registering again for the same module
 * replaces its entry. ResourcesOf hands out a shared pointer, so a caller's directory stays alive
 * even if the module unregisters meanwhile.
 */
#include "resources/module_resources.h"

#include <map>
#include <mutex>

#include "module/module_image.h"
#include "common/c_boundary.h"

namespace {

struct Registration {
    std::shared_ptr<const mfpwin::ResourceDirectory> directory;  // null when malformed
};

std::mutex &RegistryLock()
{
    static auto *lock = new std::mutex;  // outlives every module's unregistration at exit
    return *lock;
}

std::map<HMODULE, Registration> &Registry()
{
    // Like the lock, allocated and never destroyed.
    static auto *registry = new std::map<HMODULE, Registration>;
    return *registry;
}

}  // namespace

MFPAPI void MfpRegisterModuleResources(const void *begin, size_t size)
{
    mfpcommon::CallAtBoundary([&] {
        HMODULE module = mfpwin::ModuleContaining(begin);
        // Bytes lying in no known module are ignored.
        if (module == nullptr) return;
        std::span<const uint8_t> bytes(static_cast<const uint8_t *>(begin), size);
        std::optional<mfpwin::ResourceDirectory> directory = mfpwin::ResourceDirectory::FromBytes(bytes);
        Registration registration;
        if (directory)
            registration.directory = std::make_shared<const mfpwin::ResourceDirectory>(std::move(*directory));
        std::lock_guard lock(RegistryLock());
        Registry()[module] = std::move(registration);
    });
}

MFPAPI void MfpUnregisterModuleResources(const void *begin)
{
    mfpcommon::CallAtBoundary([&] {
        HMODULE module = mfpwin::ModuleContaining(begin);
        std::lock_guard lock(RegistryLock());
        Registry().erase(module);
    });
}

namespace mfpwin {

std::shared_ptr<const ResourceDirectory> ResourcesOf(HMODULE module, ModuleResourceState &state)
{
    // A null handle means the main program.
    if (module == nullptr) module = MainProgramModule();
    std::lock_guard lock(RegistryLock());
    auto found = Registry().find(module);
    if (found == Registry().end()) {
        state = ModuleResourceState::Missing;
        return nullptr;
    }
    state = found->second.directory ? ModuleResourceState::Present : ModuleResourceState::Malformed;
    return found->second.directory;
}

}  // namespace mfpwin
