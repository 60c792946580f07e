// Date and time pictures (d dd ddd dddd M MM MMM MMMM y yy yyyy h hh H HH m mm s ss t tt, text
// in single quotes taken literally), as GetDateFormatA, GetTimeFormatA and the date-and-time
// picker use them.
#pragma once

#include <string>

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

}  // namespace mfpwin
