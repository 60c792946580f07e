/*
 * Converts a Windows wait timeout into an absolute steady-clock Deadline, where 0xFFFFFFFF means
 * none.
 */
#include "kernel/kernel_object.h"

namespace mfpwin {

Deadline DeadlineAfter(DWORD milliseconds)
{
    if (milliseconds == 0xFFFFFFFFu) return std::nullopt;
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

}  // namespace mfpwin
