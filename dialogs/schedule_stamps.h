// The text forms of a scheduled or current moment: the display string in the user's locale,
// the seconds stamp "T<seconds since 1970, UTC>" and the digit stamp "YYYYMMDD HHMM".
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace mfpdialogs {

inline constexpr size_t kDisplaySize = 512;
inline constexpr size_t kSecondsStampSize = 13;
inline constexpr size_t kDigitStampSize = 14;

// The date half (short date) from date's fields, one blank, the time half (no seconds) from
// time's fields, each formatted by the user's default locale and at most 255 characters.
std::string DisplayString(const std::tm &date, const std::tm &time);

// The local calendar time as seconds since 1970. The daylight-saving flag given (that of the
// current time) is used when it fits the moment; a moment in the other half of the year, which
// the flag would shift by the saving, is converted with the flag the zone gives it.
long long LocalToSeconds(int year, int month, int day, int hour, int minute, int second, int dstFlag);

// "T" and the low 32 bits of the seconds, printed as a signed decimal.
std::string SecondsStamp(long long seconds);

// "%04d%02d%02d %02d%02d" of the date's year, month and day and the time's hour and minute.
std::string DigitStamp(const std::tm &date, const std::tm &time);

// The current local time broken down (with its daylight-saving flag); false when it cannot be.
bool LocalNow(std::tm &now, std::time_t &seconds);

}  // namespace mfpdialogs
