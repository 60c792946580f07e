/*
 * CTime holds a moment as seconds since 1970. Calendar fields are turned into that count with
 * mktime, and back into local fields with localtime_r. The Windows-style clock and SYSTEMTIME
 * conversions go through the same local-time breakdown.
 */
#include "afx_time.h"

#include "mfpwin/clock.h"

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = dst;
    // mktime normalises fields that are out of range (month 13 becomes January of the next year).
    // It returns -1 when the time cannot be represented, and that value is stored as it is.
    time_ = static_cast<int64_t>(std::mktime(&fields));
}

CTime::CTime(const SYSTEMTIME &local, int dst)
    : CTime(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, dst)
{
}

// The platform's clock, which tests can stop at a chosen moment.
CTime CTime::GetCurrentTime()
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // The two 32-bit halves form one 64-bit count of 100-nanosecond intervals.
    const uint64_t intervals = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // 100-nanosecond intervals since 1601 to seconds since 1970.
    return CTime(static_cast<int64_t>(intervals / 10000000) - 11644473600);
}

bool CTime::GetLocalTm(std::tm &out) const
{
    std::time_t value = static_cast<std::time_t>(time_);
    // localtime_r fills the caller's tm instead of a shared buffer, so calls on other threads do
    // not overwrite it.
    return localtime_r(&value, &out) != nullptr;
}

std::tm CTime::Local() const
{
    std::tm fields{};
    GetLocalTm(fields);
    return fields;
}

bool CTime::GetAsSystemTime(SYSTEMTIME &out) const
{
    std::tm fields{};
    if (!GetLocalTm(fields)) return false;
    // The fields follow SYSTEMTIME's order: year, month, day of week (Sunday is 0 in both), day,
    // hour, minute, second, and milliseconds set to 0.
    out = SYSTEMTIME{static_cast<WORD>(fields.tm_year + 1900), static_cast<WORD>(fields.tm_mon + 1),
                     static_cast<WORD>(fields.tm_wday),        static_cast<WORD>(fields.tm_mday),
                     static_cast<WORD>(fields.tm_hour),        static_cast<WORD>(fields.tm_min),
                     static_cast<WORD>(fields.tm_sec),         0};
    return true;
}
