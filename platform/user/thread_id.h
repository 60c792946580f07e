// Thread identifiers as the platform reports them (the kernel's thread id of the caller).
#pragma once

#include "user/front_end_export.h"

#include "mfpwin/types.h"

namespace mfpwin::user {

MFPWIN_FRONT_END_EXPORT DWORD CurrentThreadId();

}  // namespace mfpwin::user
