// GetSystemTime, GetLocalTime and GetSystemTimeAsFileTime: the clock broken down by the C library,
// whose time zone comes from the system's database (TZ when set). tzset runs on every call so that
// a process that changes TZ sees the new zone at once. MfpAutomationSetClock stops the clock at a
// chosen moment, so that what depends on today's date behaves the same on every day of the year.
#include <atomic>
#include <climits>
#include <ctime>

#include "common/c_boundary.h"
#include "mfpwin/clock.h"
#include "mfpwin/kernel.h"

namespace {

constexpr long long kNanosecondsPerSecond = 1000000000;
// Seconds from 1601-01-01 to 1970-01-01, both UTC.
constexpr long long kFileTimeEpochOffset = 11644473600;

// Nanoseconds since 1970 (UTC) of the moment the clock stands at, or kRunning.
constexpr long long kRunning = LLONG_MIN;
std::atomic<long long> stoppedAt{kRunning};

timespec CurrentMoment()
{
    const long long stopped = stoppedAt.load();
    timespec now{};
    if (stopped == kRunning) {
        clock_gettime(CLOCK_REALTIME, &now);
        return now;
    }
    now.tv_sec = static_cast<time_t>(stopped / kNanosecondsPerSecond);
    now.tv_nsec = static_cast<long>(stopped % kNanosecondsPerSecond);
    return now;
}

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
    const timespec now = CurrentMoment();
    std::tm fields{};
    if (local) {
        tzset();
        localtime_r(&now.tv_sec, &fields);
    } else {
        gmtime_r(&now.tv_sec, &fields);
    }
    Fill(fields, now.tv_nsec, out);
}

// Seconds since 1970 of a UTC calendar time; false unless every field is in its range (the day
// of the week is not looked at).
bool ToSeconds(const SYSTEMTIME &utc, time_t &seconds)
{
    if (utc.wYear < 1970 || utc.wMilliseconds > 999) return false;
    std::tm fields{};
    fields.tm_year = utc.wYear - 1900;
    fields.tm_mon = utc.wMonth - 1;
    fields.tm_mday = utc.wDay;
    fields.tm_hour = utc.wHour;
    fields.tm_min = utc.wMinute;
    fields.tm_sec = utc.wSecond;
    seconds = timegm(&fields);
    // timegm carries an out-of-range field into the next one; a valid time reads back unchanged.
    return fields.tm_year == utc.wYear - 1900 && fields.tm_mon == utc.wMonth - 1 && fields.tm_mday == utc.wDay &&
           fields.tm_hour == utc.wHour && fields.tm_min == utc.wMinute && fields.tm_sec == utc.wSecond;
}

}  // namespace

MFPAPI void GetSystemTime(LPSYSTEMTIME time)
{
    mfpcommon::CallAtBoundary([&] { Now(time, false); });
}

MFPAPI void GetLocalTime(LPSYSTEMTIME time)
{
    mfpcommon::CallAtBoundary([&] { Now(time, true); });
}

MFPAPI void GetSystemTimeAsFileTime(LPFILETIME time)
{
    mfpcommon::CallAtBoundary([&] {
        if (time == nullptr) return;
        const timespec now = CurrentMoment();
        const unsigned long long intervals =
            static_cast<unsigned long long>(now.tv_sec + kFileTimeEpochOffset) * 10000000ULL +
            static_cast<unsigned long long>(now.tv_nsec / 100);
        time->dwLowDateTime = static_cast<DWORD>(intervals);
        time->dwHighDateTime = static_cast<DWORD>(intervals >> 32);
    });
}

MFPAPI BOOL MfpAutomationSetClock(const SYSTEMTIME *utc)
{
    return mfpcommon::CallAtBoundary(FALSE, [&]() -> BOOL {
        if (utc == nullptr) {
            stoppedAt.store(kRunning);
            return TRUE;
        }
        time_t seconds = 0;
        if (!ToSeconds(*utc, seconds)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        stoppedAt.store(static_cast<long long>(seconds) * kNanosecondsPerSecond +
                        static_cast<long long>(utc->wMilliseconds) * 1000000);
        return TRUE;
    });
}
