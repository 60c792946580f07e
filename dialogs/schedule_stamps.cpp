/*
 * Turns broken-down local times into the schedule strings. These are a locale-formatted date and
 * time for display, a seconds stamp of "T" and a signed 32-bit count, and a 13-character digit
 * stamp. LocalToSeconds converts wall-clock fields with mktime and retries with the DST choice
 * left to mktime when the flag it was given does not fit. LocalNow reads the current time through
 * CTime and breaks it down as local time.
 */
#include "dialogs/schedule_stamps.h"

#include <cstdint>
#include <cstdio>

#include "afx/afx_time.h"
#include "mfpwin.h"

namespace mfpdialogs {

namespace {

SYSTEMTIME ToSystemTime(const std::tm &fields)
{
    // SYSTEMTIME order is year, month, weekday, day, hour, minute, second, milliseconds. tm counts
    // years from 1900 and months from 0, hence the offsets.
    return SYSTEMTIME{static_cast<WORD>(fields.tm_year + 1900), static_cast<WORD>(fields.tm_mon + 1),
                      static_cast<WORD>(fields.tm_wday),        static_cast<WORD>(fields.tm_mday),
                      static_cast<WORD>(fields.tm_hour),        static_cast<WORD>(fields.tm_min),
                      static_cast<WORD>(fields.tm_sec),         0};
}

}  // namespace

std::string DisplayString(const std::tm &date, const std::tm &time)
{
    const SYSTEMTIME dateValue = ToSystemTime(date);
    const SYSTEMTIME timeValue = ToSystemTime(time);
    char dateText[256] = {};
    char timeText[256] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, &dateValue, nullptr, dateText, sizeof dateText);
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &timeValue, nullptr, timeText, sizeof timeText);
    // The date comes from one tm and the time from another, each in the user's locale; the time is
    // shown without seconds.
    return std::string(dateText) + " " + timeText;
}

long long LocalToSeconds(int year, int month, int day, int hour, int minute, int second, int dstFlag)
{
    auto convert = [&](int flag, std::tm &result) {
        std::tm fields{};
        fields.tm_year = year - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = hour;
        fields.tm_min = minute;
        fields.tm_sec = second;
        fields.tm_isdst = flag;
        // mktime normalises the fields and sets tm_isdst, so the copy in result shows how the
        // input was read.
        const std::time_t seconds = std::mktime(&fields);
        result = fields;
        return static_cast<long long>(seconds);
    };
    std::tm back{};
    const long long seconds = convert(dstFlag, back);
    // The flag fits when the moment reads back as the wall-clock time asked for, under that flag.
    if (back.tm_hour == hour && back.tm_min == minute && back.tm_isdst == dstFlag) return seconds;
    // -1 lets mktime decide about daylight time. For a summer date given a winter flag of 0, the
    // hour reads back one higher with isdst 1, so the first result is dropped.
    return convert(-1, back);
}

std::string SecondsStamp(long long seconds)
{
    char stamp[kSecondsStampSize + 3];
    // Only the low 32 bits are kept, then read as signed, so the number fits an int on any
    // platform.
    std::snprintf(stamp, sizeof stamp, "T%d", static_cast<int32_t>(static_cast<uint32_t>(seconds)));
    return stamp;
}

std::string DigitStamp(const std::tm &date, const std::tm &time)
{
    // Room for any int; the year stays four digits up to 9999, the stamp 13 characters.
    char stamp[64];
    // The year takes four digits, and month, day, hour and minute take two each, zero-padded; 8 +
    // 1 space + 4 gives 13 characters.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d %02d%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday,
                  time.tm_hour, time.tm_min);
    return stamp;
}

bool LocalNow(std::tm &now, std::time_t &seconds)
{
    // Rereads the time-zone settings before the breakdown below.
    tzset();
    seconds = static_cast<std::time_t>(CTime::GetCurrentTime().GetTime());
    // false when the seconds cannot be broken down; callers then leave their buffers untouched.
    return localtime_r(&seconds, &now) != nullptr;
}

}  // namespace mfpdialogs
