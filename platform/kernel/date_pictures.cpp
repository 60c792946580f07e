/*
 * Formats a SYSTEMTIME by a picture string made of runs of letters such as dd, MMMM, yy, hh or tt,
 * copying quoted text literally, and can report where each picture landed in the result.
 * FormatWithFields walks the format, passes each run of a picture letter to Picture, and records
 * offsets only when given a list; FormatDatePictures and DatePictureFields are its two uses.
 * DayOfWeek selects the day names, and the month and day tables are indexed from the SYSTEMTIME
 * fields, so wMonth must be 1 to 12.
 */
#include "kernel/date_pictures.h"

#include <algorithm>

namespace mfpwin {

namespace {

const char *const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char *const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Pads with zeros up to width and never truncates: (5, 2) gives "05" and (123, 2) gives "123".
std::string Padded(int value, int width)
{
    std::string text = std::to_string(value);
    return text.size() < static_cast<size_t>(width) ? std::string(width - text.size(), '0') + text : text;
}

// One picture: a run of the same letter.
std::string Picture(const SYSTEMTIME &value, char letter, int count, const TimeMarkers &markers)
{
    // Hour 0 shows as 12, and hour 13 as 1.
    int hour12 = value.wHour % 12 == 0 ? 12 : value.wHour % 12;
    switch (letter) {
    case 'd':
        if (count >= 4) return kDayNames[DayOfWeek(value)];
        if (count == 3) return std::string(kDayNames[DayOfWeek(value)]).substr(0, 3);
        return Padded(value.wDay, count);
    case 'M':
        if (count >= 4) return kMonthNames[value.wMonth - 1];
        if (count == 3) return std::string(kMonthNames[value.wMonth - 1]).substr(0, 3);
        return Padded(value.wMonth, count);
    case 'y':
        // One or two y show the last two digits, so 2024 gives "24"; three or more show four
        // digits.
        if (count <= 2) return Padded(value.wYear % 100, count);
        return Padded(value.wYear, 4);
    case 'h': return Padded(hour12, std::min(count, 2));
    case 'H': return Padded(value.wHour, std::min(count, 2));
    case 'm': return Padded(value.wMinute, std::min(count, 2));
    case 's': return Padded(value.wSecond, std::min(count, 2));
    case 't': {
        const std::string &marker = value.wHour < 12 ? markers.am : markers.pm;
        // A single t shows only the first character of the marker.
        return count >= 2 ? marker : marker.substr(0, 1);
    }
    // Any other letter passes through as the run itself.
    default: return std::string(count, letter);
    }
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month is 1 to 12. February has 29 days in years divisible by 4, except centuries not
    // divisible by 400, so 2000 is a leap year and 1900 is not.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

WORD DayOfWeek(const SYSTEMTIME &value)
{
    // Sakamoto's method.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the previous year. For 1 March 2024 the sum is
    // 2024+506-20+5+2+1 = 2518, and 2518 % 7 = 5, which is Friday in kDayNames, a table that
    // starts at Sunday.
    int year = value.wYear - (value.wMonth < 3 ? 1 : 0);
    return static_cast<WORD>((year + year / 4 - year / 100 + year / 400 + offsets[value.wMonth - 1] + value.wDay) % 7);
}

namespace {

// Formats value by format, listing each picture's place in the text when fields is given.
std::string FormatWithFields(const SYSTEMTIME &value, const std::string &format, const TimeMarkers &markers,
                             std::vector<DatePictureField> *fields)
{
    std::string out;
    for (size_t i = 0; i < format.size();) {
        char letter = format[i];
        if (letter == '\'') {
            // A quote opens literal text up to the next quote or to the end of the format. '' adds
            // nothing, so no quote character can be produced.
            size_t close = format.find('\'', i + 1);
            if (close == std::string::npos) close = format.size();
            out += format.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == letter) ++run;
        if (std::string("dMyhHmst").find(letter) != std::string::npos) {
            const size_t start = out.size();
            out += Picture(value, letter, static_cast<int>(run), markers);
            // Offsets are into out: "dd MMM" for 1 March gives "01 Mar", with the day from 0 to 2
            // and the month from 3 to 6.
            if (fields) fields->push_back({letter, static_cast<int>(run), start, out.size()});
        } else {
            out += format.substr(i, run);
        }
        i += run;
    }
    return out;
}

}  // namespace

std::string FormatDatePictures(const SYSTEMTIME &value, const std::string &format, const TimeMarkers &markers)
{
    return FormatWithFields(value, format, markers, nullptr);
}

std::vector<DatePictureField> DatePictureFields(const SYSTEMTIME &value, const std::string &format,
                                                const TimeMarkers &markers)
{
    std::vector<DatePictureField> fields;
    FormatWithFields(value, format, markers, &fields);
    return fields;
}

}  // namespace mfpwin
