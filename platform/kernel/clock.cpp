// Sleep and the tick counts: milliseconds of the monotonic clock.
#include <chrono>
#include <thread>

#include "mfpwin/kernel.h"
#include "common/c_boundary.h"

MFPAPI void Sleep(DWORD milliseconds)
{
    mfpcommon::CallAtBoundary([&] {
        // INFINITE never returns: the thread sleeps a day at a time, for ever.
        if (milliseconds == INFINITE) {
            for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
        }
        // Zero gives up the rest of the time slice instead of sleeping.
        if (milliseconds == 0)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    });
}

MFPAPI ULONGLONG GetTickCount64(void)
{
    return mfpcommon::CallAtBoundary<ULONGLONG>(0, [&]() -> ULONGLONG {
        // Counts from the steady clock's own epoch, so only the difference between two readings
        // has meaning.
        auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
    });
}

// Wraps around after about 49.7 days, as on Windows.
MFPAPI DWORD GetTickCount(void)
{
    // Keeps the low 32 bits, so a 64-bit count of 4294967301 gives 5.
    return mfpcommon::CallAtBoundary<DWORD>(0, [&]() -> DWORD { return static_cast<DWORD>(GetTickCount64()); });
}
