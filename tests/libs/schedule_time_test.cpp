// The scheduled-print-time exports through libmirvale.so, driven at the headless front end:
// the current minute accepted and the one before refused with message 5004, the date range of
// each mode, 12- and 24-hour time pictures, the display string in the user's locale, the
// stamps in summer and winter time, and cancel filling both buffers from the current time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "mirvale_library.h"
#include "resources/mirvale/mirvale_ids.h"
#include "scripted_user.h"
#include "temp_root.h"

using namespace libstest;

namespace {

using ScheduleExport = int (*)(char *, char *, int);
using Schedule16Export = int (*)(char *, char *);
using TextExport = int (*)(char *);

// Time zone and locale for one test; both are read again by the platform on every call.
class ScheduleTest : public ::testing::Test {
protected:
    ScheduleTest() { Use("Europe/Warsaw", "pl_PL.UTF-8"); }
    ~ScheduleTest() override
    {
        unsetenv("TZ");
        tzset();
    }
    static void Use(const char *zone, const char *lang)
    {
        setenv("TZ", zone, 1);
        tzset();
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
    SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    return value;
}

SYSTEMTIME At(int year, int month, int day, int hour, int minute)
{
    return SYSTEMTIME{static_cast<WORD>(year), static_cast<WORD>(month),  0, static_cast<WORD>(day),
                      static_cast<WORD>(hour), static_cast<WORD>(minute), 0, 0};
}

bool Pick(HWND picker, const SYSTEMTIME &value) { return MfpAutomationPickDate(picker, &value) != FALSE; }

// Waits out the last seconds of a minute, so that "now" stays the same minute for a while.
SYSTEMTIME EarlyInAMinute()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (now.wSecond >= 55) {
        Sleep((61 - now.wSecond) * 1000);
        GetLocalTime(&now);
    }
    return now;
}

std::string Display(const SYSTEMTIME &t, const char *pattern)
{
    char text[64];
    if (std::string(pattern) == "pl")
        std::snprintf(text, sizeof text, "%02u.%02u.%04u %02u:%02u", t.wDay, t.wMonth, t.wYear, t.wHour, t.wMinute);
    else
        std::snprintf(text, sizeof text, "%u/%u/%04u %u:%02u %s", t.wMonth, t.wDay, t.wYear,
                      t.wHour % 12 == 0 ? 12 : t.wHour % 12, t.wMinute, t.wHour < 12 ? "AM" : "PM");
    return text;
}

TEST_F(ScheduleTest, ThisMinuteIsAcceptedTheOneBeforeIsRefused)
{
    SYSTEMTIME now{};
    SYSTEMTIME afterRefusal{};
    std::time_t minuteStart = 0;
    bool topmost = false;
    ScriptedUser user([&](HWND window, const MFP_MODAL_INFO &info) {
        if (info.kind == MFP_MODAL_MESSAGEBOX) {
            MfpAutomationPressEnter(window);
            return;
        }
        topmost = IsTopmost(window);
        now = EarlyInAMinute();
        minuteStart = std::time(nullptr) / 60 * 60;
        if (now.wHour == 0 && now.wMinute == 0) {  // no earlier minute today
            MfpAutomationPressEscape(window);
            return;
        }
        const int minutes = now.wHour * 60 + now.wMinute - 1;
        Pick(TimeControl(window), At(2000, 1, 1, minutes / 60, minutes % 60));
        MfpAutomationClickId(window, IDOK);
        afterRefusal = ValueOf(TimeControl(window));
        Pick(TimeControl(window), At(2000, 1, 1, now.wHour, now.wMinute));
        MfpAutomationClickId(window, IDOK);
    });
    char display[512] = {};
    char stamp[13] = {};
    const int result = Schedule(display, stamp, 1);
    if (now.wHour == 0 && now.wMinute == 0) GTEST_SKIP() << "run at midnight";
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(topmost);
    EXPECT_EQ(user.Messages(), std::vector<std::string>{"VARNAK Lumora720-940|Scheduled time has already elapsed."});
    EXPECT_EQ(user.Shown().back().messageBoxType & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_EQ(afterRefusal.wHour * 60 + afterRefusal.wMinute, now.wHour * 60 + now.wMinute);
    EXPECT_EQ(std::string(display), Display(now, "pl"));
    EXPECT_EQ(std::string(stamp), "T" + std::to_string(minuteStart));
}

TEST_F(ScheduleTest, DateRangeByMode)
{
    struct Range {
        SYSTEMTIME low;
        SYSTEMTIME high;
        SYSTEMTIME shown;
    };
    auto rangeOf = [&](auto run) {
        Range range{};
        ScriptedUser user([&](HWND window, const MFP_MODAL_INFO &) {
            SYSTEMTIME limits[2] = {};
            SendMessageA(DateControl(window), DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits));
            range = {limits[0], limits[1], ValueOf(DateControl(window))};
            MfpAutomationPressEscape(window);
        });
        char display[512];
        char stamp[14];
        run(display, stamp);
        return range;
    };
    SYSTEMTIME today{};
    GetLocalTime(&today);
    for (int mode : {0, 2, 7}) {
        const Range range = rangeOf([&](char *d, char *s) { return Schedule(d, s, mode); });
        EXPECT_EQ(range.high.wYear * 10000 + range.high.wMonth * 100 + range.high.wDay, 20380117) << mode;
    }
    const Range far = rangeOf([&](char *d, char *s) { return Schedule16(d, s); });
    EXPECT_EQ(far.high.wYear * 10000 + far.high.wMonth * 100 + far.high.wDay, 20380117);
    const Range month = rangeOf([&](char *d, char *s) { return Schedule(d, s, 1); });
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
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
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
            control = ControlText(window, IDC_SCHEDULE_TIME);
            MfpAutomationPressEnter(window);
        });
        char display[512] = {};
        char stamp[14] = {};
        EXPECT_EQ(Schedule16(display, stamp), 1) << c.lang;
        EXPECT_EQ(control, c.control) << c.lang << " " << (c.userFormat ? c.userFormat : "");
        EXPECT_STREQ(display, c.display) << c.lang;
        EXPECT_STREQ(stamp, "20300506 1407");
    }
}

TEST_F(ScheduleTest, PickedSummerMomentFromWinterKeepsItsWallClockTime)
{
    // Warsaw in December is on winter time; 1 July 2027 14:00 there is 12:00 UTC.
    SYSTEMTIME today{};
    GetLocalTime(&today);
    if (today.wMonth > 3 && today.wMonth < 11) GTEST_SKIP() << "needs a winter date";
    ScriptedUser user([&](HWND window, const MFP_MODAL_INFO &) {
        Pick(DateControl(window), At(2027, 7, 1, 0, 0));
        Pick(TimeControl(window), At(2000, 1, 1, 14, 0));
        MfpAutomationPressEnter(window);
    });
    char display[512] = {};
    char stamp[13] = {};
    EXPECT_EQ(Schedule(display, stamp, 0), 1);
    EXPECT_STREQ(stamp, "T1814443200");
    EXPECT_STREQ(display, "01.07.2027 14:00");
}

TEST_F(ScheduleTest, CancelFillsBothBuffersFromNowInSummerAndWinterTime)
{
    // In December Warsaw keeps winter time and Sydney summer time.
    for (const char *zone : {"Europe/Warsaw", "Australia/Sydney"}) {
        Use(zone, "pl_PL.UTF-8");
        ScriptedUser user([&](HWND window, const MFP_MODAL_INFO &) {
            Pick(TimeControl(window), At(2000, 1, 1, 3, 3));
            MfpAutomationPressEscape(window);
        });
        EarlyInAMinute();
        char display[512] = "untouched";
        char stamp[13] = "untouched";
        const long long before = std::time(nullptr);
        EXPECT_EQ(Schedule(display, stamp, 1), 0) << zone;
        const long long pjl = Pjl();
        const long long after = std::time(nullptr);
        ASSERT_EQ(stamp[0], 'T') << zone;
        const long long seconds = std::atoll(stamp + 1);
        EXPECT_GE(seconds, before) << zone;
        EXPECT_LE(seconds, after) << zone;
        EXPECT_LE(pjl - seconds, 1) << zone;
        SYSTEMTIME now{};
        GetLocalTime(&now);
        EXPECT_EQ(std::string(display), Display(now, "pl")) << zone;

        char current[512] = {};
        EXPECT_EQ(mirvale_.Library().Find<TextExport>("GetCurrentTimeS")(current), 1);
        EXPECT_STREQ(current, display) << zone;
    }
}

TEST_F(ScheduleTest, Schedule16CancelGivesTheDigitStampOfNow)
{
    ScriptedUser user([&](HWND window, const MFP_MODAL_INFO &) { MfpAutomationPressEscape(window); });
    const SYSTEMTIME now = EarlyInAMinute();
    char display[512] = {};
    char stamp[14] = {};
    EXPECT_EQ(Schedule16(display, stamp), 0);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%04u%02u%02u %02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute);
    EXPECT_STREQ(stamp, expected);
}

TEST_F(ScheduleTest, NullBuffersShowNothing)
{
    ScriptedUser user([](HWND, const MFP_MODAL_INFO &) {});
    char buffer[512];
    SetLastError(0xDEAD);
    EXPECT_EQ(Schedule(nullptr, buffer, 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(Schedule16(buffer, nullptr), 0);
    EXPECT_EQ(mirvale_.Library().Find<TextExport>("GetCurrentTimePJL")(nullptr), 0);
    EXPECT_TRUE(user.Shown().empty());
}

}  // namespace
