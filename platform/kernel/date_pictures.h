// Date and time pictures (d dd ddd dddd M MM MMM MMMM y yy yyyy h hh H HH m mm s ss t tt, text
// in single quotes taken literally), as GetDateFormatA, GetTimeFormatA and the date-and-time
// picker use them.
#pragma once

#include <string>
#include <vector>

#include "mfpwin/systemtime.h"

namespace mfpwin {

struct TimeMarkers {
    std::string am = "AM";
    std::string pm = "PM";
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 0 is Sunday.
WORD DayOfWeek(const SYSTEMTIME &value);
std::string FormatDatePictures(const SYSTEMTIME &value, const std::string &format, const TimeMarkers &markers = {});

// One picture of a formatted value: its letter ('d', 'M', 'y', 'h', 'H', 'm', 's' or 't'), how
// many times the letter stands, and where its text lies in FormatDatePictures' result.
struct DatePictureField {
    char letter;
    int count;
    size_t start;
    size_t end;
};
// The pictures of format in order, placed in the text FormatDatePictures makes of value.
std::vector<DatePictureField> DatePictureFields(const SYSTEMTIME &value, const std::string &format,
                                                const TimeMarkers &markers = {});

}  // namespace mfpwin
