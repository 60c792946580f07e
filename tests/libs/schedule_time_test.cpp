// The scheduled-print-time exports through libmirvale.so, driven at the headless front end:
// the current minute accepted and the one before refused with message 5004, the date range of
// each mode, 12- and 24-hour time pictures, the display string in the user's locale, the
// stamps in summer and winter time, and cancel filling both buffers from the current time.
// The platform's clock stands still at chosen moments, so every case runs on any day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "mfpwin/clock.h"
#include "mirvale_library.h"
#include "resources/mirvale/mirvale_ids.h"
#include "scripted_user.h"
#include "temp_root.h"

using namespace libstest;

namespace {

using ScheduleExport = int (*)(char *, char *, int);
using Schedule16Export = int (*)(char *, char *);
using TextExport = int (*)(char *);

// SYSTEMTIME fields run year, month, day of week, day, hour, minute, second, milliseconds. The day
// of week is left 0.
SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second = 0, int milliseconds = 0)
{
    return SYSTEMTIME{static_cast<WORD>(year),   static_cast<WORD>(month),       0,
                      static_cast<WORD>(day),    static_cast<WORD>(hour),        static_cast<WORD>(minute),
                      static_cast<WORD>(second), static_cast<WORD>(milliseconds)};
}

// A moment in UTC and its seconds since 1970.
struct Moment {
    // The moment the platform's clock is stopped at.
    SYSTEMTIME utc;
    // The expected value of the "T" stamps and of GetCurrentTimePJL at that moment.
    long long seconds;
};

// 11:30:20 winter time in Warsaw, 21:30:20 summer time in Sydney.
const Moment kWinter{At(2026, 12, 15, 10, 30, 20, 250), 1797330620};
// 10:15:40 summer time in Warsaw, 18:15:40 winter time in Sydney.
const Moment kSummer{At(2027, 7, 1, 8, 15, 40), 1814429740};
// Warsaw lives 02:30:10 twice when summer time ends: first in summer time, then in winter time.
const Moment kRepeatedHourFirst{At(2026, 10, 25, 0, 30, 10), 1792888210};
// Exactly 3600 seconds after the first, yet both moments read 02:30:10 on Warsaw's wall clock.
const Moment kRepeatedHourSecond{At(2026, 10, 25, 1, 30, 10), 1792891810};

// Time zone and locale for one test, both read again by the platform on every call, and the
// platform's clock stopped at a winter moment.
class ScheduleTest : public ::testing::Test {
protected:
    ScheduleTest()
    {
        // LANG chooses the Polish date picture "15.12.2026 11:30" used by most expected display
        // strings.
        Use("Europe/Warsaw", "pl_PL.UTF-8");
        StopClockAt(kWinter);
    }
    ~ScheduleTest() override
    {
        // A null moment lets the platform's clock run again, so later tests do not see a stopped
        // clock.
        MfpAutomationSetClock(nullptr);
        unsetenv("TZ");
        tzset();
    }
    // An ASSERT failure here returns only from this helper, not from the test that called it.
    static void StopClockAt(const Moment &moment) { ASSERT_TRUE(MfpAutomationSetClock(&moment.utc)); }
    static void Use(const char *zone, const char *lang)
    {
        // tzset makes the C library take the new TZ at once.
        setenv("TZ", zone, 1);
        tzset();
        // LC_ALL and LC_TIME are cleared because either would override LANG for time formatting.
        unsetenv("LC_ALL");
        unsetenv("LC_TIME");
        setenv("LANG", lang, 1);
    }

    int Schedule(char *display, char *stamp, int mode)
    {
        return mirvale_.Library().Find<ScheduleExport>("ScheduleDateTime")(display, stamp, mode);
    }
    int Schedule16(char *display, char *stamp)
    {
        return mirvale_.Library().Find<Schedule16Export>("ScheduleDateTime16")(display, stamp);
    }
    long long Pjl()
    {
        // Thirteen bytes hold "T", the seconds and the null. atoll skips the leading 'T', e.g.
        // "T1797330620" gives 1797330620.
        char stamp[13] = {};
        mirvale_.Library().Find<TextExport>("GetCurrentTimePJL")(stamp);
        return std::atoll(stamp + 1);
    }

    mfptest::TempRoot root_;
    Mirvale mirvale_;
};

HWND DateControl(HWND dialog) { return GetDlgItem(dialog, IDC_SCHEDULE_DATE); }
HWND TimeControl(HWND dialog) { return GetDlgItem(dialog, IDC_SCHEDULE_TIME); }

SYSTEMTIME ValueOf(HWND picker)
{
    SYSTEMTIME value{};
    // DTM_GETSYSTEMTIME copies the picker's current value into the structure.
    SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    return value;
}

// The picker is set the way a user would set it, and true means the platform accepted the value.
bool Pick(HWND picker, const SYSTEMTIME &value) { return MfpAutomationPickDate(picker, &value) != FALSE; }

TEST_F(ScheduleTest, ThisMinuteIsAcceptedTheOneBeforeIsRefused)
{
    // Now is 11:30:20 in Warsaw.
    SYSTEMTIME afterRefusal{};
    bool topmost = false;
    // ScriptedUser calls this for each modal window. A message box gets Enter, and the schedule
    // dialog is driven.
    ScriptedUser user([&](HWND window, const MFP_MODAL_INFO &info) {
        if (info.kind == MFP_MODAL_MESSAGEBOX) {
            MfpAutomationPressEnter(window);
            return;
        }
        topmost = IsTopmost(window);
        // 11:29 lies before the current minute 11:30, so OK is refused with a message box.
        Pick(TimeControl(window), At(2000, 1, 1, 11, 29));
        MfpAutomationClickId(window, IDOK);
        // The time control is read after the refusal to check that it has been set back to the
        // current minute.
        afterRefusal = ValueOf(TimeControl(window));
        Pick(TimeControl(window), At(2000, 1, 1, 11, 30));
        MfpAutomationClickId(window, IDOK);
    });
    char display[512] = {};
    char stamp[13] = {};
    EXPECT_EQ(Schedule(display, stamp, 1), 1);
    EXPECT_TRUE(topmost);
    // Each message is recorded as caption, then '|', then text.
    EXPECT_EQ(user.Messages(), std::vector<std::string>{"VARNAK Lumora720-940|Scheduled time has already elapsed."});
    EXPECT_EQ(user.Shown().back().messageBoxType & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    // 11 * 60 + 30 = 690, i.e. the control was reset to 11:30.
    EXPECT_EQ(afterRefusal.wHour * 60 + afterRefusal.wMinute, 11 * 60 + 30);
    EXPECT_STREQ(display, "15.12.2026 11:30");
    // An accepted time drops the seconds: 1797330620 / 60 * 60 = 1797330600, so the stamp is
    // "T1797330600".
    EXPECT_EQ(std::string(stamp), "T" + std::to_string(kWinter.seconds / 60 * 60));
}

TEST_F(ScheduleTest, DateRangeByMode)
{
    struct Range {
        SYSTEMTIME low;
        SYSTEMTIME high;
        SYSTEMTIME shown;
    };
    // The export runs under a user who reads the date picker's limits and shown date, then
    // cancels. The buffers are only written to.
    auto rangeOf = [&](auto run) {
        Range range{};
        ScriptedUser user([&](HWND window, const MFP_MODAL_INFO &) {
            SYSTEMTIME limits[2] = {};
            // DTM_GETRANGE fills the lowest allowed date first, then the highest.
            SendMessageA(DateControl(window), DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits));
            range = {limits[0], limits[1], ValueOf(DateControl(window))};
            MfpAutomationPressEscape(window);
        });
        char display[512];
        // Fourteen bytes fit Schedule16's digit stamp "yyyymmdd hhmm" and its null.
        char stamp[14];
        run(display, stamp);
        return range;
    };
    SYSTEMTIME today{};
    // GetLocalTime reads the stopped clock, so today is 15 December 2026 in Warsaw.
    GetLocalTime(&today);
    for (int mode : {0, 2, 7}) {
        const Range range = rangeOf([&](char *d, char *s) { return Schedule(d, s, mode); });
        // Dates are compared as yyyymmdd numbers, so modes 0, 2 and 7 must end on 17 January 2038.
        EXPECT_EQ(range.high.wYear * 10000 + range.high.wMonth * 100 + range.high.wDay, 20380117) << mode;
    }
    const Range far = rangeOf([&](char *d, char *s) { return Schedule16(d, s); });
    EXPECT_EQ(far.high.wYear * 10000 + far.high.wMonth * 100 + far.high.wDay, 20380117);
    const Range month = rangeOf([&](char *d, char *s) { return Schedule(d, s, 1); });
    // Mode 1 ends one calendar month on: (2027 * 12 + 1) - (2026 * 12 + 12) = 1. Its day cannot be
    // after today's, so the end is no later than 15 January 2027.
    EXPECT_EQ((month.high.wYear * 12 + month.high.wMonth) - (today.wYear * 12 + today.wMonth), 1);
    EXPECT_LE(month.high.wDay, today.wDay);
    // Both open on today: the lowest date allowed.
    for (const Range &range : {far, month}) {
        EXPECT_EQ(range.low.wYear * 10000 + range.low.wMonth * 100 + range.low.wDay,
                  today.wYear * 10000 + today.wMonth * 100 + today.wDay);
        EXPECT_EQ(range.shown.wDay, today.wDay);
    }
}

TEST_F(ScheduleTest, TwelveAndTwentyFourHourPictures)
{
    // Each case has a language, an optional user time format, the expected text of the time
    // control and the expected display string.
    const struct {
        const char *lang;
        const char *userFormat;  // "sTimeFormat" of the international settings, or none
        const char *control;
        const char *display;
    } cases[] = {
        {"pl_PL.UTF-8", nullptr, "14:07", "06.05.2030 14:07"},
        {"en_US.UTF-8", nullptr, "2:07 PM", "5/6/2030 2:07 PM"},
        {"en_US.UTF-8", "HH:mm:ss", "14:07", "5/6/2030 2:07 PM"},
        {"pl_PL.UTF-8", "tt h:mm:ss", "PM 2:07 PM", "06.05.2030 14:07"},
    };
    for (const auto &c : cases) {
        Use("Europe/Warsaw", c.lang);
        HKEY key = nullptr;
        // The key is created if missing, so the format value can be set or removed below.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The value is written with its null. In the other case it is deleted, so a format from an
        // earlier case does not carry over.
        if (c.userFormat)
            RegSetValueExA(key, "sTimeFormat", 0, REG_SZ, reinterpret_cast<const BYTE *>(c.userFormat),
                           static_cast<DWORD>(std::strlen(c.userFormat) + 1));
        else
            RegDeleteValueA(key, "sTimeFormat");
        RegCloseKey(key);

        std::string control;
        ScriptedUser user([&](HWND window, const MFP_MODAL_INFO &) {
            Pick(DateControl(window), At(2030, 5, 6, 0, 0));
            Pick(TimeControl(window), At(2000, 1, 1, 14, 7));
            // The control follows the user's sTimeFormat without the seconds, but the display
            // follows only the language. With "HH:mm:ss" under en_US, the control shows "14:07"
            // while the display stays "5/6/2030 2:07 PM".
            control = ControlText(window, IDC_SCHEDULE_TIME);
            MfpAutomationPressEnter(window);
        });
        char display[512] = {};
        char stamp[14] = {};
        EXPECT_EQ(Schedule16(display, stamp), 1) << c.lang;
        EXPECT_EQ(control, c.control) << c.lang << " " << (c.userFormat ? c.userFormat : "");
        EXPECT_STREQ(display, c.display) << c.lang;
        // The digit stamp is the same in every locale.
        EXPECT_STREQ(stamp, "20300506 1407");
    }
}

TEST_F(ScheduleTest, PickedMomentOfTheOtherSeasonKeepsItsWallClockTime)
{
    const struct {
        const Moment &today;
        SYSTEMTIME picked;  // Warsaw's wall clock
        const char *stamp;
        const char *display;
    } cases[] = {
        // From winter time: 1 July 2027 14:00 in Warsaw is 12:00 UTC.
        {kWinter, At(2027, 7, 1, 0, 0), "T1814443200", "01.07.2027 14:00"},
        // From summer time: 1 December 2027 14:00 in Warsaw is 13:00 UTC.
        {kSummer, At(2027, 12, 1, 0, 0), "T1827666000", "01.12.2027 14:00"},
    };
    for (const auto &c : cases) {
        // The stopped clock decides which season is "today". The picked date is in the other
        // season.
        StopClockAt(c.today);
        ScriptedUser user([&](HWND window, const MFP_MODAL_INFO &) {
            Pick(DateControl(window), c.picked);
            Pick(TimeControl(window), At(2000, 1, 1, 14, 0));
            MfpAutomationPressEnter(window);
        });
        char display[512] = {};
        char stamp[13] = {};
        // Mode 0 has the far date range, so July and December 2027 can be picked.
        EXPECT_EQ(Schedule(display, stamp, 0), 1) << c.display;
        // kSummer is 08:15:40 UTC, 1814429740. Adding 3 h 44 min 20 s (13460 s) reaches 12:00 UTC,
        // 1814443200, which is 14:00 in Warsaw's summer time.
        EXPECT_STREQ(stamp, c.stamp);
        EXPECT_STREQ(display, c.display);
    }
}

TEST_F(ScheduleTest, CancelFillsBothBuffersFromNowInSummerAndWinterTime)
{
    const struct {
        const char *zone;
        const Moment &now;
        const char *display;
    } cases[] = {
        {"Europe/Warsaw", kWinter, "15.12.2026 11:30"},
        {"Australia/Sydney", kWinter, "15.12.2026 21:30"},
        {"Europe/Warsaw", kSummer, "01.07.2027 10:15"},
        {"Australia/Sydney", kSummer, "01.07.2027 18:15"},
        {"Europe/Warsaw", kRepeatedHourFirst, "25.10.2026 02:30"},
        {"Europe/Warsaw", kRepeatedHourSecond, "25.10.2026 02:30"},
    };
    for (const auto &c : cases) {
        Use(c.zone, "pl_PL.UTF-8");
        StopClockAt(c.now);
        ScriptedUser user([&](HWND window, const MFP_MODAL_INFO &) {
            // The picked 03:03 is discarded by the cancel and must not reach the buffers.
            Pick(TimeControl(window), At(2000, 1, 1, 3, 3));
            MfpAutomationPressEscape(window);
        });
        // Both buffers start as "untouched", so a buffer the export skipped would show.
        char display[512] = "untouched";
        char stamp[13] = "untouched";
        // Cancel returns 0, yet the stamp carries now with its seconds, e.g. "T1797330620" for
        // kWinter, unlike an accepted time, which drops them.
        EXPECT_EQ(Schedule(display, stamp, 1), 0) << c.zone;
        EXPECT_EQ(std::string(stamp), "T" + std::to_string(c.now.seconds)) << c.zone << " " << c.display;
        EXPECT_EQ(Pjl(), c.now.seconds) << c.zone << " " << c.display;
        // The two repeated-hour moments are an hour apart in seconds but both display "25.10.2026
        // 02:30".
        EXPECT_STREQ(display, c.display) << c.zone;

        char current[512] = {};
        // GetCurrentTimeS returns 1 and writes the same text that cancel put into the display
        // buffer.
        EXPECT_EQ(mirvale_.Library().Find<TextExport>("GetCurrentTimeS")(current), 1);
        EXPECT_STREQ(current, display) << c.zone;
    }
}

TEST_F(ScheduleTest, Schedule16CancelGivesTheDigitStampOfNow)
{
    ScriptedUser user([&](HWND window, const MFP_MODAL_INFO &) { MfpAutomationPressEscape(window); });
    char display[512] = {};
    char stamp[14] = {};
    EXPECT_EQ(Schedule16(display, stamp), 0);
    // kWinter is 10:30:20 UTC, i.e. 11:30 in Warsaw, and the digit stamp drops the seconds.
    EXPECT_STREQ(stamp, "20261215 1130");
}

TEST_F(ScheduleTest, NullBuffersShowNothing)
{
    // The user does nothing, so an empty Shown() proves that no window opened.
    ScriptedUser user([](HWND, const MFP_MODAL_INFO &) {});
    char buffer[512];
    // 0xDEAD is set beforehand so the check proves that ScheduleDateTime set
    // ERROR_INVALID_PARAMETER itself.
    SetLastError(0xDEAD);
    EXPECT_EQ(Schedule(nullptr, buffer, 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(Schedule16(buffer, nullptr), 0);
    // A null stamp buffer gives 0 from GetCurrentTimePJL.
    EXPECT_EQ(mirvale_.Library().Find<TextExport>("GetCurrentTimePJL")(nullptr), 0);
    EXPECT_TRUE(user.Shown().empty());
}

}  // namespace
