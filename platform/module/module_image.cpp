/*
 * Finds loaded ELF objects by walking the dynamic loader's list with dl_iterate_phdr, and uses
 * each object's page-aligned lowest load address as its module handle. The first object the walk
 * reports with a loadable segment is treated as the main program, whose path comes from
 * /proc/self/exe; every other object is known by the name the loader gives it. Each look-up by
 * handle, path, name or load bias walks the list afresh and stops at its first match, so nothing
 * is cached between calls. ModuleContaining alone skips the walk and returns the base that dladdr
 * reports.
 */
#include "module/module_image.h"
#include "common/ascii_case.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

namespace mfpwin {
namespace {

struct LoadedObject {
    // The module handle: the lowest PT_LOAD address, rounded down to a page boundary.
    uintptr_t start = 0;
    uintptr_t loadBias = 0;
    std::string_view loaderName;  // "" for the main program
    bool isMainProgram = false;
};

// Calls `visit` for each loaded object until it returns true.
void ForEachLoadedObject(const std::function<bool(const LoadedObject &)> &visit)
{
    struct Context {
        const std::function<bool(const LoadedObject &)> *visit;
        bool first = true;
    } context{&visit};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) -> int {
            auto *context = static_cast<Context *>(data);
            uintptr_t lowest = UINTPTR_MAX;
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_LOAD && info->dlpi_phdr[i].p_vaddr < lowest) {
                    lowest = info->dlpi_phdr[i].p_vaddr;
                }
            }
            // An object with no loadable segment is skipped before the first flag is cleared, so
            // the main-program mark passes to the next object.
            if (lowest == UINTPTR_MAX) return 0;
            uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
            LoadedObject object;
            // With dlpi_addr 0x7f0000000000, lowest p_vaddr 0x1234 and 4096-byte pages, the start
            // is 0x7f0000001000.
            object.start = (info->dlpi_addr + lowest) & ~(pageSize - 1);
            object.loadBias = info->dlpi_addr;
            object.loaderName = info->dlpi_name != nullptr ? info->dlpi_name : "";
            object.isMainProgram = context->first;
            context->first = false;
            // A nonzero return ends dl_iterate_phdr's walk.
            return (*context->visit)(object) ? 1 : 0;
        },
        &context);
}

HMODULE ToHandle(uintptr_t start) { return reinterpret_cast<HMODULE>(start); }

std::string MainProgramPath()
{
    char path[PATH_MAX];
    // readlink writes no terminator, so the returned length bounds the string; a failure gives an
    // empty path.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return std::string(path, static_cast<size_t>(length));
}

bool SameFileName(std::string_view candidatePath, std::string_view wanted)
{
    std::string candidate = std::filesystem::path(candidatePath).filename().string();
    // Only the last path component is compared, through EqualsAsciiNoCase, either as given or with
    // ".so" appended, so "libfoo" can match "/usr/lib/libfoo.so".
    return mfpcommon::EqualsAsciiNoCase(candidate, wanted) ||
           mfpcommon::EqualsAsciiNoCase(candidate, std::string(wanted) + ".so");
}

}  // namespace

HMODULE ModuleContaining(const void *address)
{
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fbase == nullptr) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE MainProgramModule()
{
    HMODULE found = nullptr;
    ForEachLoadedObject([&](const LoadedObject &object) {
        found = ToHandle(object.start);
        return true;
    });
    return found;
}

HMODULE ModuleWithLoadBias(uintptr_t loadBias, std::string_view loaderName)
{
    HMODULE found = nullptr;
    ForEachLoadedObject([&](const LoadedObject &object) {
        // The main program never matches here, even with an equal bias; both bias and loader name
        // must agree.
        if (object.isMainProgram || object.loadBias != loadBias || object.loaderName != loaderName) return false;
        found = ToHandle(object.start);
        return true;
    });
    return found;
}

std::optional<std::string> ModulePath(HMODULE module)
{
    std::optional<std::string> path;
    ForEachLoadedObject([&](const LoadedObject &object) {
        if (ToHandle(object.start) != module) return false;
        // For the main program an unreadable /proc/self/exe yields an engaged empty string, not
        // none.
        path = object.isMainProgram ? MainProgramPath() : std::string(object.loaderName);
        return true;
    });
    return path;
}

HMODULE FindLoadedModule(std::string_view name)
{
    // Names containing '/' are matched as canonical paths, others by file name alone.
    bool byPath = name.find('/') != std::string_view::npos;
    std::error_code error;
    std::filesystem::path wanted = byPath ? std::filesystem::weakly_canonical(std::string(name), error) : "";
    HMODULE found = nullptr;
    ForEachLoadedObject([&](const LoadedObject &object) {
        std::string path = object.isMainProgram ? MainProgramPath() : std::string(object.loaderName);
        // Objects with no known path can never match.
        if (path.empty()) return false;
        bool match = byPath ? std::filesystem::weakly_canonical(path, error) == wanted : SameFileName(path, name);
        if (match) found = ToHandle(object.start);
        return match;
    });
    return found;
}

}  // namespace mfpwin
