// GetDateFormatA and GetTimeFormatA in the user's locale and in given pictures, the flags that
// drop pictures, the size protocol and the errors; GetLocalTime following TZ.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "mfpwin.h"
#include "scoped_env.h"

namespace {

// Fields in SYSTEMTIME order (year, month, day of week, day, hour, minute, second, milliseconds)
// give 4 July 2026 at 14:05:09. The day of week is left at 0, yet the tests expect "Sat" for it,
// so the formatter works out the weekday from the date.
const SYSTEMTIME kAfternoon{2026, 7, 0, 4, 14, 5, 9, 0};
// 31 December 2026 at 00:07:00. Hour 0 is what a 12-hour clock must show as 12, as in "12:07 AM".
const SYSTEMTIME kMorning{2026, 12, 0, 31, 0, 7, 0, 0};

// Formats with the user's default locale into a 64-byte buffer. A null format asks for the
// locale's own picture. A zero return becomes "<failed>", so a failing call shows up as a mismatch
// and not as leftover buffer text.
std::string Date(DWORD flags, const SYSTEMTIME &value, const char *format = nullptr)
{
    char buffer[64] = {};
    return GetDateFormatA(LOCALE_USER_DEFAULT, flags, &value, format, buffer, sizeof buffer) > 0 ? buffer : "<failed>";
}

std::string Time(DWORD flags, const SYSTEMTIME &value, const char *format = nullptr)
{
    char buffer[64] = {};
    return GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &value, format, buffer, sizeof buffer) > 0 ? buffer : "<failed>";
}

TEST(DateTimeFormat, FollowsTheUserLocale)
{
    const struct {
        const char *lang;
        const char *date;
        const char *time;
        const char *timeNoSeconds;
        const char *midnightNoSeconds;
    } cases[] = {
        {"en_US.UTF-8", "7/4/2026", "2:05:09 PM", "2:05 PM", "12:07 AM"},
        {"pl_PL.UTF-8", "04.07.2026", "14:05:09", "14:05", "00:07"},
        {"en_GB.UTF-8", "04/07/2026", "14:05:09", "14:05", "00:07"},
        {"ko_KR.UTF-8", "2026-07-04", "PM 2:05:09", "PM 2:05", "AM 12:07"},
    };
    // LC_ALL and LC_TIME are unset in every case, so LANG alone decides the locale.
    for (const auto &c : cases) {
        ScopedEnv all("LC_ALL", nullptr);
        ScopedEnv time("LC_TIME", nullptr);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Date(0, kAfternoon), c.date) << c.lang;
        // Flag 0 and DATE_SHORTDATE must give the same short date.
        EXPECT_EQ(Date(DATE_SHORTDATE, kAfternoon), c.date) << c.lang;
        EXPECT_EQ(Time(0, kAfternoon), c.time) << c.lang;
        EXPECT_EQ(Time(TIME_NOSECONDS, kAfternoon), c.timeNoSeconds) << c.lang;
        EXPECT_EQ(Time(TIME_NOSECONDS, kMorning), c.midnightNoSeconds) << c.lang;
    }
}

TEST(DateTimeFormat, FlagsDropPicturesWithTheirSeparators)
{
    ScopedEnv all("LC_ALL", "en_US.UTF-8");
    const struct {
        DWORD flags;
        const char *format;
        const char *expected;
    } cases[] = {
        {TIME_NOMINUTESORSECONDS, "h:mm:ss tt", "2 PM"},
        {TIME_NOTIMEMARKER, "h:mm:ss tt", "2:05:09"},
        {TIME_NOTIMEMARKER, "tt h:mm", "2:05"},
        {TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER, "hh:mm tt", "14:05"},
        {TIME_NOSECONDS, "HH'h'mm ss", "14h05"},
        {0, "H 'o''clock'", "14 oclock"},
    };
    // Each flag drops a picture together with the separator beside it. With
    // TIME_NOMINUTESORSECONDS, "h:mm:ss tt" loses ":mm" and ":ss" and leaves "2 PM". With
    // TIME_NOTIMEMARKER, "tt h:mm" loses "tt" and the space after it. Quoted text is copied as
    // literal text.
    for (const auto &c : cases) EXPECT_EQ(Time(c.flags, kAfternoon, c.format), c.expected) << c.format;
    EXPECT_EQ(Date(0, kAfternoon, "yyyy-MM-dd ddd MMM"), "2026-07-04 Sat Jul");
}

TEST(DateTimeFormat, SizeProtocolAndErrors)
{
    ScopedEnv all("LC_ALL", "pl_PL.UTF-8");
    // A null buffer with size 0 asks only for the size. "04.07.2026" is 10 characters, plus the
    // terminator gives 11.
    EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &kAfternoon, nullptr, nullptr, 0), 11);
    char small[5] = "xxxx";
    SetLastError(0xDEAD);
    // "14:05:09" needs 9 bytes and only 5 are given, so the call returns 0 with
    // ERROR_INSUFFICIENT_BUFFER. The marker set just before proves this call wrote the error.
    EXPECT_EQ(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &kAfternoon, nullptr, small, sizeof small), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // 30 February and hour 24 are out of range and must be refused, not normalised.
    const SYSTEMTIME badDate{2026, 2, 0, 30, 0, 0, 0, 0};
    const SYSTEMTIME badTime{2026, 2, 0, 1, 24, 0, 0, 0};
    char buffer[64];
    SetLastError(0xDEAD);
    EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &badDate, nullptr, buffer, sizeof buffer), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SetLastError(0xDEAD);
    EXPECT_EQ(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &badTime, nullptr, buffer, sizeof buffer), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SetLastError(0xDEAD);
    // DATE_SHORTDATE together with an explicit picture is a conflict, reported as a flag error.
    EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &kAfternoon, "yyyy", buffer, sizeof buffer), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
    SetLastError(0xDEAD);
    EXPECT_EQ(GetTimeFormatA(0x7777, 0, &kAfternoon, nullptr, buffer, sizeof buffer), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(LocalTime, FollowsTz)
{
    SYSTEMTIME utc{};
    SYSTEMTIME warsaw{};
    SYSTEMTIME sydney{};
    {
        ScopedEnv tz("TZ", "Europe/Warsaw");
        GetLocalTime(&warsaw);
    }
    {
        ScopedEnv tz("TZ", "Australia/Sydney");
        GetLocalTime(&sydney);
    }
    GetSystemTime(&utc);
    // Minutes of the day, ahead of UTC by the zone's offset now (1 or 2 h, 10 or 11 h).
    auto ahead = [&](const SYSTEMTIME &local) {
        int minutes = (local.wHour * 60 + local.wMinute) - (utc.wHour * 60 + utc.wMinute);
        // Folds the difference into [-720, 720), so a day boundary between local time and UTC does
        // not matter. Local 01:30 against UTC 23:30 gives 90 - 1410 = -1320, then (-1320 + 1440 +
        // 720) % 1440 - 720 = 120.
        return ((minutes % 1440) + 1440 + 720) % 1440 - 720;
    };
    // A minute may turn between the calls.
    auto near = [](int value, int target) { return value >= target - 1 && value <= target + 1; };
    // Each zone has two targets because daylight saving time may or may not be in effect when the
    // test runs.
    EXPECT_TRUE(near(ahead(warsaw), 60) || near(ahead(warsaw), 120)) << ahead(warsaw);
    EXPECT_TRUE(near(ahead(sydney), 600) || near(ahead(sydney), 660)) << ahead(sydney);
}

}  // namespace
