// mfpctl schedule, dept-code and din: Mirvale's job-option dialogs, shown through the front end
// in use or answered from the command line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "command.h"
#include "dialog_answers.h"
#include "driver_library.h"
#include "tools/json/json_writer.h"
#include "mirvale.h"
#include "resources/mirvale/mirvale_ids.h"

using namespace mfpctl;

namespace {

// Declared ahead so the command groups below can name them.
int RunSchedule(const Arguments &arguments);
int RunDeptCode(const Arguments &arguments);
int RunDin(const Arguments &arguments);

// The exit codes listed in this help text are the ones Report and RunSchedule return.
const CommandGroup kScheduleGroup{
    "schedule", "the scheduled-print-time dialog (ScheduleDateTime, ScheduleDateTime16)",
    "usage: mfpctl schedule [--range-mode N | --digits] [--date YYYY-MM-DD] [--time HH:MM] [--json]\n"
    "       mfpctl schedule --now [--json]\n"
    "\n"
    "Shows the dialog of ScheduleDateTime (range mode N, default 1: one month ahead; any other\n"
    "value: up to 2038-01-17) or, with --digits, of ScheduleDateTime16, and prints the display\n"
    "string and the stamp (\"T<seconds>\" or \"YYYYMMDD HHMM\"). With --date and/or --time the\n"
    "dialog is answered with them and confirmed; a moment already past, a date outside the\n"
    "dialog's range or no day of the calendar is refused, and the dialog cancelled. --now prints\n"
    "GetCurrentTimeS and GetCurrentTimePJL without a dialog.\n"
    "\n"
    "exit: 0 confirmed (or --now), 3 cancelled (the buffers then hold the current time),\n"
    "     1 library not loadable or the answer refused, 2 wrong usage.\n",
    RunSchedule};

const CommandGroup kDeptCodeGroup{
    "dept-code", "the department-code dialog (ValidateDepartmentCode)",
    "usage: mfpctl dept-code [--initial CODE] [--code CODE] [--json]\n"
    "\n"
    "Shows the department-code dialog with CODE from --initial (default empty) and prints the\n"
    "code entered. With --code the field is typed over with CODE and \"Kontynuuj\" pressed.\n"
    "\n"
    "exit: 0 entered, 3 cancelled, 1 library not loadable or the code refused, 2 wrong usage.\n",
    RunDeptCode};

const CommandGroup kDinGroup{
    "din", "the DIN dialog (ValidateDIN, ValidateDIN1)",
    "usage: mfpctl din [--initial DIN | --allocated] [--din DIN] [--json]\n"
    "\n"
    "Shows the DIN dialog of ValidateDIN with the --initial text (default empty), or with\n"
    "--allocated that of ValidateDIN1 (the library's buffer, given back with ReleaseDIN1), and\n"
    "prints the DIN entered. With --din the field is typed over with DIN and \"&Continue\" pressed.\n"
    "\n"
    "exit: 0 entered, 3 cancelled, 1 library not loadable or the DIN refused, 2 wrong usage.\n",
    RunDin};

MFPCTL_COMMAND_GROUP(kScheduleGroup);
MFPCTL_COMMAND_GROUP(kDeptCodeGroup);
MFPCTL_COMMAND_GROUP(kDinGroup);

// A number of exactly the digits given; false otherwise.
bool ParseFixed(const std::string &text, size_t at, size_t digits, int &value)
{
    // Reads exactly digits decimal digits starting at at; any non-digit, or a text too short,
    // fails, and value may then hold a partial number. Four digits give at most 9999, so value
    // cannot overflow.
    if (at + digits > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool ParseDate(const std::string &text, SYSTEMTIME &value)
{
    int year, month, day;
    // Only the YYYY-MM-DD shape is checked here, with month 1 to 12 and day 1 to 31; whether the
    // day exists in that month is left to IsCalendarDay. The fields are stored before the range
    // check, so on false the value may be partly set.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ParseFixed(text, 0, 4, year) ||
        !ParseFixed(text, 5, 2, month) || !ParseFixed(text, 8, 2, day))
        return false;
    value.wYear = static_cast<WORD>(year);
    value.wMonth = static_cast<WORD>(month);
    value.wDay = static_cast<WORD>(day);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Whether the parsed date is a day of the calendar (2030-02-30 is not).
bool IsCalendarDay(const SYSTEMTIME &value)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = value.wYear;
    // Gregorian rule: 2028 and 2000 are leap years, 2100 is not; in a leap year February allows 29
    // days.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // wMonth is 1 to 12 here because ParseDate refuses any other month and IsCalendarDay runs only
    // after ParseDate succeeded.
    return value.wDay <= kDays[value.wMonth - 1] + (value.wMonth == 2 && leap ? 1 : 0);
}

// Picks the value in the picker and reads it back: false when the picker refused it or kept
// another one (a date outside its range is held at the range's end).
bool PickTaken(HWND dialog, int id, const SYSTEMTIME &value, bool isDate)
{
    if (!MfpAutomationPickDate(GetDlgItem(dialog, id), &value)) return false;
    SYSTEMTIME shown{};
    // A picker that reports no valid value counts as refused too.
    if (SendDlgItemMessageA(dialog, id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)) != GDT_VALID)
        return false;
    // A date picker is compared on year, month and day only, and a time picker on hour and minute
    // only, so the other fields of value do not matter.
    if (isDate) return shown.wYear == value.wYear && shown.wMonth == value.wMonth && shown.wDay == value.wDay;
    return shown.wHour == value.wHour && shown.wMinute == value.wMinute;
}

std::string DayText(const SYSTEMTIME &day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", day.wYear, day.wMonth, day.wDay);
    return text;
}

// The dates the dialog's date picker offers, for the error naming a refused date.
std::string DateRange(HWND dialog)
{
    // DTM_GETRANGE puts the minimum in the first element and the maximum in the second, and
    // returns flags saying which are set; with either missing, no range can be named.
    SYSTEMTIME limits[2] = {};
    const auto flags =
        SendDlgItemMessageA(dialog, IDC_SCHEDULE_DATE, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits));
    if ((flags & GDTR_MIN) && (flags & GDTR_MAX))
        return "the dialog offers " + DayText(limits[0]) + " to " + DayText(limits[1]);
    return "not a date the dialog offers";
}

bool ParseTime(const std::string &text, SYSTEMTIME &value)
{
    int hour, minute;
    if (text.size() != 5 || text[2] != ':' || !ParseFixed(text, 0, 2, hour) || !ParseFixed(text, 3, 2, minute))
        return false;
    value.wHour = static_cast<WORD>(hour);
    value.wMinute = static_cast<WORD>(minute);
    // Two digits each are parsed first, so 24:00 and 12:60 pass the shape check but fail here.
    return hour < 24 && minute < 60;
}

// Prints the outcome of a dialog command and gives its exit code.
// members are the command's own text members of the JSON object, by name.
int Report(bool json, bool confirmed, const DialogAnswers &answers,
           const std::vector<std::pair<std::string, std::string>> &members, const std::string &human)
{
    // In JSON the object holds confirmed, then the given members in order, then the answer
    // messages; otherwise the word confirmed or cancelled is followed by human. Any refused answer
    // turns the exit code into failure even when the dialog was confirmed; otherwise confirmed
    // gives kExitOk and cancelled gives kExitNo.
    if (json) {
        mfpjson::JsonWriter out;
        out.BeginObject().Member("confirmed", confirmed);
        for (const auto &[name, text] : members) out.Member(name, text);
        WriteMessages(out, answers.Messages());
        std::cout << out.EndObject().Text() << "\n";
    } else
        std::cout << (confirmed ? "confirmed" : "cancelled") << human << "\n";
    if (answers.Refused() > 0) return kExitFailure;
    return confirmed ? kExitOk : kExitNo;
}

// Also used when the library loaded but an export is missing, so both cases name the library's
// path.
int NoLibrary(const DriverLibrary &library) { return Failure("cannot load " + library.Path()); }

int RunSchedule(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    const bool now = TakeFlag(args, "--now");
    const bool digits = TakeFlag(args, "--digits");
    std::string modeText, dateText, timeText;
    const bool hasMode = TakeOption(args, "--range-mode", modeText);
    const bool hasDate = TakeOption(args, "--date", dateText);
    const bool hasTime = TakeOption(args, "--time", timeText);
    // All options are taken before leftovers are checked, so they may come in any order after the
    // command.
    if (!args.empty()) return UsageError(kScheduleGroup, "unknown argument '" + args[0] + "'");
    if (digits && hasMode) return UsageError(kScheduleGroup, "--digits always uses the far range");
    if (now && (digits || hasMode || hasDate || hasTime)) return UsageError(kScheduleGroup, "--now takes no answers");
    int mode = 1;
    if (hasMode) {
        char *end = nullptr;
        const long parsed = std::strtol(modeText.c_str(), &end, 10);
        // strtol must consume the whole text and the value must fit a 32-bit int, since long can
        // be wider: 99999999999 is refused.
        if (modeText.empty() || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX)
            return UsageError(kScheduleGroup, "--range-mode needs a number, not '" + modeText + "'");
        mode = static_cast<int>(parsed);
    }
    SYSTEMTIME date{};
    SYSTEMTIME time{};
    if (hasDate && !ParseDate(dateText, date)) return UsageError(kScheduleGroup, "--date needs YYYY-MM-DD");
    if (hasTime && !ParseTime(timeText, time)) return UsageError(kScheduleGroup, "--time needs HH:MM");
    // A well-formed date that is not a real day, such as 2030-02-30, is refused with exit 1 rather
    // than as wrong usage, before the library is loaded.
    if (hasDate && !IsCalendarDay(date)) return Failure("the date " + dateText + " is no day of the calendar");

    DriverLibrary mirvale("libmirvale.so");
    if (!mirvale.Loaded()) return NoLibrary(mirvale);
    char display[512] = {};
    char stamp[16] = {};
    if (now) {
        auto currentDisplay = mirvale.Find<int (*)(char *)>("GetCurrentTimeS");
        auto currentStamp = mirvale.Find<int (*)(char *)>("GetCurrentTimePJL");
        if (!currentDisplay || !currentStamp) return NoLibrary(mirvale);
        currentDisplay(display);
        currentStamp(stamp);
        if (json)
            std::cout << mfpjson::JsonWriter()
                             .BeginObject()
                             .Member("display", display)
                             .Member("stamp", stamp)
                             .EndObject()
                             .Text()
                      << "\n";
        else
            std::cout << display << "\n" << stamp << "\n";
        return kExitOk;
    }

    // What the dialog did not take, named for the error; the dialog is then cancelled rather
    // than confirmed with another date or time.
    std::string refused;
    DialogAnswers::Fill fill;
    // Without --date or --time the fill stays empty, so the command line gives the dialog no
    // answers.
    if (hasDate || hasTime)
        fill = [&](HWND dialog) {
            // A date picked keeps the control's time of day and the other way round.
            SYSTEMTIME pick{};
            // The date control's current value is the starting point, so with only --time the date
            // already shown is kept, and with only --date its time of day is kept.
            SendDlgItemMessageA(dialog, IDC_SCHEDULE_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&pick));
            if (hasDate) {
                pick.wYear = date.wYear;
                pick.wMonth = date.wMonth;
                pick.wDay = date.wDay;
                if (!PickTaken(dialog, IDC_SCHEDULE_DATE, pick, true)) {
                    refused = "the date " + dateText + " (" + DateRange(dialog) + ")";
                    return false;
                }
            }
            if (hasTime) {
                pick.wHour = time.wHour;
                pick.wMinute = time.wMinute;
                // Seconds are zeroed since --time gives only hours and minutes; PickTaken compares
                // only hour and minute.
                pick.wSecond = 0;
                if (!PickTaken(dialog, IDC_SCHEDULE_TIME, pick, false)) {
                    refused = "the time " + timeText;
                    return false;
                }
            }
            return true;
        };
    DialogAnswers answers(fill);
    int confirmed = 0;
    // --digits chooses ScheduleDateTime16, which takes no range mode; otherwise mode, default 1,
    // goes to ScheduleDateTime. Only a return of 1 counts as confirmed.
    if (digits) {
        auto schedule16 = mirvale.Find<int (*)(char *, char *)>("ScheduleDateTime16");
        if (!schedule16) return NoLibrary(mirvale);
        confirmed = schedule16(display, stamp);
    } else {
        auto schedule = mirvale.Find<int (*)(char *, char *, int)>("ScheduleDateTime");
        if (!schedule) return NoLibrary(mirvale);
        confirmed = schedule(display, stamp, mode);
    }
    if (!refused.empty()) std::cerr << "mfpctl: the dialog refused " << refused << "; cancelled\n";
    const int exitCode = Report(json, confirmed == 1, answers, {{"display", display}, {"stamp", stamp}},
                                std::string("\n") + display + "\n" + stamp);
    // A refused answer makes the exit code failure whatever Report returned, matching the help
    // text.
    return refused.empty() ? exitCode : kExitFailure;
}

// Types the text over an edit field of the dialog.
DialogAnswers::Fill TypeInto(int controlId, bool has, const std::string &text)
{
    // Without the option no fill is returned. The lambda copies controlId and text because it is
    // kept after TypeInto returns, when the referenced text could be gone.
    if (!has) return nullptr;
    return [controlId, text](HWND dialog) {
        MfpAutomationReplaceText(GetDlgItem(dialog, controlId), text.c_str());
        return true;
    };
}

int RunDeptCode(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    std::string initial, code;
    TakeOption(args, "--initial", initial);
    const bool hasCode = TakeOption(args, "--code", code);
    if (!args.empty()) return UsageError(kDeptCodeGroup, "unknown argument '" + args[0] + "'");
    // The 255-character limit leaves room for the terminator in the 256-byte buffer that memcpy
    // fills below.
    if (initial.size() > 255) return UsageError(kDeptCodeGroup, "--initial takes at most 255 characters");

    DriverLibrary mirvale("libmirvale.so");
    auto validate = mirvale.Find<int (*)(char *)>("ValidateDepartmentCode");
    if (!validate) return NoLibrary(mirvale);
    DialogAnswers answers(TypeInto(IDC_DEPT_CODE_EDIT, hasCode, code));
    char buffer[256] = {};
    // Copies the terminator too, so the library starts from exactly the --initial text, or from an
    // empty string.
    std::memcpy(buffer, initial.c_str(), initial.size() + 1);
    const bool confirmed = validate(buffer) == 1;
    // JSON always carries the buffer's code; the human line adds it only when confirmed.
    return Report(json, confirmed, answers, {{"code", buffer}}, confirmed ? std::string("\n") + buffer : std::string());
}

int RunDin(const Arguments &arguments)
{
    Arguments args = arguments;
    const bool json = TakeFlag(args, "--json");
    const bool allocated = TakeFlag(args, "--allocated");
    std::string initial, din;
    const bool hasInitial = TakeOption(args, "--initial", initial);
    const bool hasDin = TakeOption(args, "--din", din);
    if (!args.empty()) return UsageError(kDinGroup, "unknown argument '" + args[0] + "'");
    if (allocated && hasInitial) return UsageError(kDinGroup, "--allocated opens with an empty field");
    if (initial.size() > 255) return UsageError(kDinGroup, "--initial takes at most 255 characters");

    DriverLibrary mirvale("libmirvale.so");
    auto validate = mirvale.Find<int (*)(char *)>("ValidateDIN");
    auto validate1 = mirvale.Find<int (*)(char **)>("ValidateDIN1");
    auto release = mirvale.Find<void (*)(char *)>("ReleaseDIN1");
    // All three exports are required, whichever mode runs.
    if (!validate || !validate1 || !release) return NoLibrary(mirvale);
    DialogAnswers answers(TypeInto(IDC_DIN_EDIT, hasDin, din));
    std::string entered;
    bool confirmed = false;
    if (allocated) {
        char *buffer = nullptr;
        confirmed = validate1(&buffer) == 1;
        if (confirmed && buffer != nullptr) {
            // The library's buffer is read for at most 256 bytes and handed to ReleaseDIN1 after
            // copying; when the dialog is cancelled or the pointer is null, nothing is read or
            // released.
            entered.assign(buffer, strnlen(buffer, 256));
            release(buffer);
        }
    } else {
        char buffer[256] = {};
        std::memcpy(buffer, initial.c_str(), initial.size() + 1);
        confirmed = validate(buffer) == 1;
        // entered is the buffer's text whether confirmed or not; the human output shows it only
        // when confirmed.
        entered = buffer;
    }
    return Report(json, confirmed, answers, {{"din", entered}}, confirmed ? "\n" + entered : std::string());
}

}  // namespace
