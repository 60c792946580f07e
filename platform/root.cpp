/*
 * Finds the directory that holds the emulated installation, taken from MFP_ROOT or else a default
 * under the user's data directory, and creates that directory on every lookup. It also tests
 * whether a path falls inside the root by comparing resolved path components. It reports when
 * other users may write to the root, and MfpCheckRootA passes that report to C callers through
 * their buffer.
 */
#include "root.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "common/c_boundary.h"
#include "mfpwin/root.h"
#include "private_files.h"
#include "common/bounded_copy.h"

namespace mfpwin {

// Tries XDG_DATA_HOME first. An unset or empty value falls back to HOME, then to the password
// entry of the real user id, and last to /tmp, so some path is always returned. For example,
// HOME=/home/u with no XDG_DATA_HOME gives /home/u/.local/share/mfp.
static std::filesystem::path DefaultRoot()
{
    if (const char *dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        return std::filesystem::path(dataHome) / "mfp";
    const char *home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd *entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : "/tmp";
    }
    return std::filesystem::path(home) / ".local" / "share" / "mfp";
}

bool IsInsideRoot(const std::filesystem::path &path)
{
    std::error_code error;
    // Both paths go through weakly_canonical so that links and ".." resolve the same way on each
    // side. Any filesystem error counts as outside.
    const std::filesystem::path root = std::filesystem::weakly_canonical(RootDirectory(), error);
    if (error) return false;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    if (error) return false;
    // Walks the root's components in step with the path's components. Components compare whole, so
    // with root /r/mfp the path /r/mfp/a is inside, /r/mfp itself is inside, and /r/mfpx fails at
    // its third component.
    auto inside = resolved.begin();
    for (auto part = root.begin(); part != root.end(); ++part, ++inside) {
        if (part->empty() && std::next(part) == root.end()) break;  // a trailing separator
        if (inside == resolved.end() || *inside != *part) return false;
    }
    return true;
}

std::string UnsafeRootReason(const std::filesystem::path &root)
{
    struct stat status {};
    // A failed stat, or a root without the other-write bit, gives an empty reason, which callers
    // read as usable.
    if (stat(root.c_str(), &status) != 0 || (status.st_mode & S_IWOTH) == 0) return {};
    return "the root directory " + root.string() + " may be written by other users; refusing to use it (chmod o-w " +
           root.string() + ")";
}

std::filesystem::path RootDirectory()
{
    const char *configured = std::getenv("MFP_ROOT");
    std::filesystem::path root = configured && *configured ? std::filesystem::path(configured) : DefaultRoot();
    // Creating the directory here means every caller receives a root that already exists.
    CreatePrivateDirectories(root);
    return root;
}

}  // namespace mfpwin

MFPAPI BOOL MfpCheckRootA(LPSTR message, DWORD size)
{
    return mfpcommon::CallAtBoundary(FALSE, [&]() -> BOOL {
        // The buffer is emptied first, so it holds an empty string when the root turns out to be
        // usable.
        if (message != nullptr && size > 0) message[0] = '\0';
        const std::string reason = mfpwin::UnsafeRootReason(mfpwin::RootDirectory());
        if (reason.empty()) return TRUE;
        if (message != nullptr) mfpcommon::CopyTextBounded(message, size, reason);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    });
}
