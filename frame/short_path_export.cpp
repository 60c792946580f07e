// GetShortPathNameFromDll: the system's short (8.3) form of a path, passed through unchanged.
#include "common/c_boundary.h"
#include "mfpwin.h"
#include "mirvale.h"

namespace {

constexpr DWORD kShortPathBufferSize = 260;

}  // namespace

MIRVALE_API int GetShortPathNameFromDll(const char *longPath, char *shortPath)
{
    return mfpcommon::CallAtBoundary<int>(
        0, [&]() -> int { return static_cast<int>(GetShortPathNameA(longPath, shortPath, kShortPathBufferSize)); });
}
