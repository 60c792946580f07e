// GetSystemTime and GetLocalTime: the clock broken down by the C library, whose time zone comes
// from the system's database (TZ when set). tzset runs on every call so that a process that
// changes TZ sees the new zone at once.
#include <ctime>

#include "common/c_boundary.h"
#include "mfpwin/kernel.h"

namespace {

void Fill(const std::tm &fields, long nanoseconds, LPSYSTEMTIME out)
{
    *out = SYSTEMTIME{static_cast<WORD>(fields.tm_year + 1900), static_cast<WORD>(fields.tm_mon + 1),
                      static_cast<WORD>(fields.tm_wday),        static_cast<WORD>(fields.tm_mday),
                      static_cast<WORD>(fields.tm_hour),        static_cast<WORD>(fields.tm_min),
                      static_cast<WORD>(fields.tm_sec),         static_cast<WORD>(nanoseconds / 1000000)};
}

void Now(LPSYSTEMTIME out, bool local)
{
    if (out == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm fields{};
    if (local) {
        tzset();
        localtime_r(&now.tv_sec, &fields);
    } else {
        gmtime_r(&now.tv_sec, &fields);
    }
    Fill(fields, now.tv_nsec, out);
}

}  // namespace

MFPAPI void GetSystemTime(LPSYSTEMTIME time)
{
    mfp::CallAtBoundary([&] { Now(time, false); });
}

MFPAPI void GetLocalTime(LPSYSTEMTIME time)
{
    mfp::CallAtBoundary([&] { Now(time, true); });
}
