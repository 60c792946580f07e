// GetSubmissionID: a fresh UUID in text form for each job the driver creates.
#include <cstring>

#include "common/c_boundary.h"
#include "mfpwin.h"
#include "tolsen.h"
#include "common/bounded_copy.h"

// C++ linkage: callers bind to the name the compiler gives this signature.
TOLSEN_CPP_API int GetSubmissionID(char *buffer, int size)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        UUID uuid;
        // A UUID unique only on this computer is refused like any other failure.
        if (UuidCreate(&uuid) != RPC_S_OK) return 0;
        RPC_CSTR text = nullptr;
        if (UuidToStringA(&uuid, &text) != RPC_S_OK || text == nullptr) return 0;
        if (buffer != nullptr && size > 0) {
            std::memset(buffer, 0, static_cast<size_t>(size));
            mfpcommon::CopyTextBounded(buffer, static_cast<size_t>(size), reinterpret_cast<const char *>(text));
        }
        RpcStringFreeA(&text);
        return 1;
    });
}
