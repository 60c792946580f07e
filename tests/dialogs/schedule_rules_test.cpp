// The schedule dialog's rules on their own: the date range of each range mode, the time picture
// derived from the user's format, the elapsed test at minute resolution, and the stamps in summer
// and winter time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "dialogs/schedule_stamps.h"
#include "dialogs/schedule_time.h"

namespace {

SYSTEMTIME Day(int year, int month, int day, int hour = 9, int minute = 30)
{
    return SYSTEMTIME{static_cast<WORD>(year), static_cast<WORD>(month),  0, static_cast<WORD>(day),
                      static_cast<WORD>(hour), static_cast<WORD>(minute), 0, 0};
}

std::string Text(const SYSTEMTIME &t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
    return text;
}

TEST(ScheduleRange, OneCalendarMonthOrUpTo2038)
{
    const struct {
        SYSTEMTIME now;
        int mode;
        const char *upper;
    } cases[] = {
        {Day(2026, 1, 31), 1, "2026-02-28 09:30"},  {Day(2028, 1, 31), 1, "2028-02-29 09:30"},
        {Day(2100, 1, 30), 1, "2100-02-28 09:30"},  {Day(2000, 1, 29), 1, "2000-02-29 09:30"},
        {Day(2026, 12, 31), 1, "2027-01-31 09:30"}, {Day(2026, 3, 31), 1, "2026-04-30 09:30"},
        {Day(2026, 5, 15), 1, "2026-06-15 09:30"},  {Day(2026, 5, 15, 23, 59), 0, "2038-01-17 23:59"},
        {Day(2026, 5, 15), 2, "2038-01-17 09:30"},  {Day(2026, 5, 15), -1, "2038-01-17 09:30"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Text(ScheduleUpperBound(c.now, c.mode)), c.upper) << Text(c.now) << " " << c.mode;
}

TEST(ScheduleTimePicture, MinutesCutOrFollowedByTheMarker)
{
    const struct {
        const char *user;
        const char *picture;
    } cases[] = {
        {"HH:mm:ss", "HH:mm"},
        {"h:mm:ss tt", "h:mm tt"},
        {"tt h:mm:ss", "tt h:mm tt"},
        {"H:mm:ss", "H:mm"},
        {"mm:HH", "mm tt"},  // the "H" comes only after the minutes: 12-hour
        {"hh.mm", "hh.mm tt"},
        {"H:m:s", "H:m:s"},  // no "mm": unchanged
        {"", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(ScheduleTimePicture(c.user), c.picture) << c.user;
}

TEST(ScheduleElapsed, MinuteResolution)
{
    const SYSTEMTIME now = Day(2026, 6, 10, 14, 30);
    const struct {
        SYSTEMTIME date;
        SYSTEMTIME time;
        bool valid;
    } cases[] = {
        {Day(2026, 6, 10), Day(1970, 1, 1, 14, 30), true},   // this minute
        {Day(2026, 6, 10), Day(1970, 1, 1, 14, 29), false},  // one minute earlier
        {Day(2026, 6, 10), Day(1970, 1, 1, 13, 59), false},
        {Day(2026, 6, 11), Day(1970, 1, 1, 0, 0), true},  // a later day, any time
        {Day(2026, 6, 9), Day(1970, 1, 1, 23, 59), false},
        {Day(2027, 1, 1), Day(1970, 1, 1, 0, 0), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScheduleNotElapsed(c.date, c.time, now), c.valid) << Text(c.date) << " " << Text(c.time);
}

class WarsawTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "Europe/Warsaw", 1);
        tzset();
    }
    void TearDown() override
    {
        unsetenv("TZ");
        tzset();
    }
};

TEST_F(WarsawTime, SecondsOfALocalMomentInSummerAndWinter)
{
    const struct {
        int month;
        int dstFlag;  // of "now"
        long long utc;
    } cases[] = {
        {7, 1, 1782907200},  // 2026-07-01 14:00 CEST = 12:00 UTC
        {7, 0, 1782907200},  // asked in winter: still summer time on that day
        {1, 0, 1767272400},  // 2026-01-01 14:00 CET = 13:00 UTC
        {1, 1, 1767272400},  // asked in summer: still winter time on that day
    };
    for (const auto &c : cases)
        EXPECT_EQ(mfpdialogs::LocalToSeconds(2026, c.month, 1, 14, 0, 0, c.dstFlag), c.utc)
            << c.month << " " << c.dstFlag;
    // The hour that comes twice in October keeps the flag it is asked with.
    EXPECT_EQ(mfpdialogs::LocalToSeconds(2026, 10, 25, 2, 30, 0, 1), 1792888200);
    EXPECT_EQ(mfpdialogs::LocalToSeconds(2026, 10, 25, 2, 30, 0, 0), 1792891800);
}

TEST(ScheduleStamps, SecondsWrapToTheLow32BitsAndDigitsArePadded)
{
    EXPECT_EQ(mfpdialogs::SecondsStamp(1782907200), "T1782907200");
    EXPECT_EQ(mfpdialogs::SecondsStamp(2147483647), "T2147483647");
    EXPECT_EQ(mfpdialogs::SecondsStamp(2147483648LL), "T-2147483648");
    EXPECT_EQ(mfpdialogs::SecondsStamp(4294967296LL + 5), "T5");
    std::tm date{};
    date.tm_year = 2030 - 1900;
    date.tm_mon = 4;
    date.tm_mday = 6;
    std::tm time{};
    time.tm_hour = 4;
    time.tm_min = 7;
    EXPECT_EQ(mfpdialogs::DigitStamp(date, time), "20300506 0407");
}

}  // namespace
