/*
 * Small helpers over SYSTEMTIME. They read the local clock truncated to whole seconds, check that
 * every field lies in its calendar range, and order two times. Day-of-week lookup and picture
 * formatting are passed on to the kernel's date code.
 */
#include "user/controls/system_time.h"

#include <tuple>

#include "kernel/date_pictures.h"
#include "mfpwin/kernel.h"

namespace mfpwin::user {

SYSTEMTIME CurrentLocalTime()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    now.wMilliseconds = 0;
    return now;
}

bool IsValidSystemTime(const SYSTEMTIME &value)
{
    return value.wYear >= 1601 && value.wYear <= 30827 && value.wMonth >= 1 && value.wMonth <= 12 && value.wDay >= 1 &&
           value.wDay <= mfpwin::DaysInMonth(value.wYear, value.wMonth) && value.wHour < 24 && value.wMinute < 60 &&
           value.wSecond < 60 && value.wMilliseconds < 1000;
}

int CompareSystemTimes(const SYSTEMTIME &left, const SYSTEMTIME &right)
{
    auto key = [](const SYSTEMTIME &t) { return std::tie(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond); };
    // Milliseconds and wDayOfWeek are not part of the key, so 10:00:00.100 and 10:00:00.900
    // compare equal (0).
    return key(left) < key(right) ? -1 : key(right) < key(left) ? 1 : 0;
}

WORD DayOfWeek(const SYSTEMTIME &value) { return mfpwin::DayOfWeek(value); }

std::string FormatSystemTime(const SYSTEMTIME &value, const std::string &format)
{
    return mfpwin::FormatDatePictures(value, format);
}

}  // namespace mfpwin::user
