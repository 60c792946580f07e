// The clock stopped through the automation interface: every clock call answers the chosen moment,
// in UTC and in the zone of TZ, until it is let run again; moments out of range are refused.
#include <gtest/gtest.h>

#include <ctime>

#include "mfpwin.h"
#include "mfpwin/clock.h"
#include "scoped_env.h"

namespace {

unsigned long long FileTimeNow()
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

bool SameMoment(const SYSTEMTIME &a, const SYSTEMTIME &b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDayOfWeek == b.wDayOfWeek && a.wDay == b.wDay &&
           a.wHour == b.wHour && a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

class StoppedClock : public ::testing::Test {
protected:
    ~StoppedClock() override { MfpAutomationSetClock(nullptr); }
};

TEST_F(StoppedClock, EveryClockCallAnswersTheMomentUntilItRunsAgain)
{
    // Sunday 25 October 2026, 01:30:10.250 UTC: 02:30:10 winter time in Warsaw, the second time
    // that wall-clock time comes round that night.
    const SYSTEMTIME moment{2026, 10, 0, 25, 1, 30, 10, 250};
    ASSERT_TRUE(MfpAutomationSetClock(&moment));
    Sleep(20);
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    EXPECT_TRUE(SameMoment(utc, moment));
    SYSTEMTIME warsaw{};
    {
        ScopedEnv tz("TZ", "Europe/Warsaw");
        GetLocalTime(&warsaw);
    }
    EXPECT_TRUE(SameMoment(warsaw, SYSTEMTIME{2026, 10, 0, 25, 2, 30, 10, 250}));
    EXPECT_EQ(FileTimeNow(), (1792891810ULL + 11644473600ULL) * 10000000ULL + 2500000ULL);

    ASSERT_TRUE(MfpAutomationSetClock(nullptr));
    const unsigned long long system =
        (static_cast<unsigned long long>(std::time(nullptr)) + 11644473600ULL) * 10000000ULL;
    const unsigned long long running = FileTimeNow();
    EXPECT_GE(running + 20000000ULL, system);
    EXPECT_LE(running, system + 20000000ULL);
}

TEST_F(StoppedClock, MomentsOutOfRangeAreRefusedAndChangeNothing)
{
    const SYSTEMTIME kept{2028, 2, 0, 29, 23, 59, 59, 999};  // a leap day
    ASSERT_TRUE(MfpAutomationSetClock(&kept));
    const SYSTEMTIME refused[] = {
        {1969, 12, 0, 31, 23, 59, 59, 0}, {2027, 2, 0, 29, 12, 0, 0, 0}, {2026, 13, 0, 1, 12, 0, 0, 0},
        {2026, 0, 0, 1, 12, 0, 0, 0},     {2026, 6, 0, 0, 12, 0, 0, 0},  {2026, 6, 0, 1, 24, 0, 0, 0},
        {2026, 6, 0, 1, 12, 60, 0, 0},    {2026, 6, 0, 1, 12, 0, 60, 0}, {2026, 6, 0, 1, 12, 0, 0, 1000},
    };
    for (const SYSTEMTIME &moment : refused) {
        SetLastError(0);
        EXPECT_FALSE(MfpAutomationSetClock(&moment)) << moment.wYear << "-" << moment.wMonth << "-" << moment.wDay;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    EXPECT_TRUE(SameMoment(utc, SYSTEMTIME{2028, 2, 2, 29, 23, 59, 59, 999}));
}

}  // namespace
