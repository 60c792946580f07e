/*
 * Maps Windows-style paths onto the host file system. Backslashes become slashes. A path that does
 * not exist as written is rebuilt one component at a time: each component is taken as written if
 * that exists, otherwise as the first directory entry equal to it apart from ASCII case. For
 * example, "Data\\Config.INI" can resolve to an existing "data/config.ini".
 */
#include "kernel/win_path.h"
#include "common/ascii_case.h"

#include <algorithm>
#include <system_error>

namespace mfpwin {

namespace {

// An entry of the directory whose name equals the wanted one apart from case.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path &directory, const std::string &name)
{
    std::error_code error;
    // An unreadable directory or an iteration error ends the scan with no match. An empty
    // directory scans ".", but the result stays relative ("name", not "./name").
    for (std::filesystem::directory_iterator entry(directory.empty() ? "." : directory, error), end;
         !error && entry != end; entry.increment(error)) {
        std::string candidate = entry->path().filename().string();
        if (mfpcommon::EqualsAsciiNoCase(candidate, name)) return directory / candidate;
    }
    return std::nullopt;
}

}  // namespace

std::string WithForwardSlashes(const std::string &windowsPath)
{
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::filesystem::path ResolveWindowsPath(const std::string &windowsPath)
{
    std::filesystem::path written(WithForwardSlashes(windowsPath));
    std::error_code error;
    // A path that exists as written, or an empty one, is returned without walking its components.
    if (written.empty() || std::filesystem::exists(written, error)) return written;

    std::filesystem::path resolved;
    for (const std::filesystem::path &component : written) {
        std::filesystem::path exact = resolved / component;
        // The root, ".", ".." and empty components are kept literally. An exact match is preferred
        // to a match that ignores case.
        if (component == "/" || component == "." || component == ".." || component.empty() ||
            std::filesystem::exists(exact, error)) {
            resolved = exact;
        } else if (auto match = FindIgnoringCase(resolved, component.string())) {
            resolved = *match;
        } else {
            // One unmatched component returns the path as written, so callers see it fail under
            // its own name.
            return written;
        }
    }
    return resolved;
}

bool WindowsPathExists(const std::string &windowsPath)
{
    std::error_code error;
    return !windowsPath.empty() && std::filesystem::exists(ResolveWindowsPath(windowsPath), error);
}

}  // namespace mfpwin
