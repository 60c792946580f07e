// GetDateFormatA and GetTimeFormatA: a date or a time in a locale's picture (or the caller's),
// with the pictures of kernel/date_pictures.h.
#include <cstring>
#include <string>
#include <vector>

#include "common/c_boundary.h"
#include "kernel/date_pictures.h"
#include "mfpwin/kernel.h"

namespace {

// One piece of a picture: a run of one picture letter, or literal text (quotes kept).
struct Piece {
    // True for a run of one picture letter. False for literal text, and Split merges neighbouring
    // literal text into one such piece.
    bool picture;
    std::string text;
};

// The '\0' test is needed because strchr would otherwise match the string's own terminator.
bool IsPictureLetter(char c) { return c != '\0' && std::strchr("dMyhHmst", c) != nullptr; }

// Splits a picture into pieces by scanning three kinds of run: a quoted section, a run of one
// repeated letter, or other text up to the next quote or letter. For example, "h:mm:ss tt" gives
// [h][:][mm][:][ss][ ][tt], while "'at' h" gives ['at' ][h].
std::vector<Piece> Split(const std::string &format)
{
    std::vector<Piece> pieces;
    for (size_t i = 0; i < format.size();) {
        size_t end = i;
        if (format[i] == '\'') {
            end = format.find('\'', i + 1);
            // A quote with no closing quote takes the rest of the picture as literal text.
            end = end == std::string::npos ? format.size() : end + 1;
        } else if (IsPictureLetter(format[i])) {
            while (end < format.size() && format[end] == format[i]) ++end;
        } else {
            while (end < format.size() && format[end] != '\'' && !IsPictureLetter(format[end])) ++end;
        }
        const bool picture = IsPictureLetter(format[i]);
        // Merging adjacent literals (a quoted section then a separator) leaves one separator
        // between pictures, which DropPictures relies on.
        if (!picture && !pieces.empty() && !pieces.back().picture)
            pieces.back().text += format.substr(i, end - i);
        else
            pieces.push_back({picture, format.substr(i, end - i)});
        i = end;
    }
    return pieces;
}

// Drops every run of the letters with the separator before it (or, at the start, after it).
void DropPictures(std::vector<Piece> &pieces, const char *letters)
{
    for (size_t i = 0; i < pieces.size();) {
        if (!pieces[i].picture || std::strchr(letters, pieces[i].text[0]) == nullptr) {
            ++i;
            continue;
        }
        // Removes the run with the separator before it. For "h:mm:ss tt" with "s", [:][ss] goes,
        // leaving "h:mm tt". Stepping i back lands on the piece that followed the dropped run.
        if (i > 0 && !pieces[i - 1].picture) {
            pieces.erase(pieces.begin() + static_cast<long>(i) - 1, pieces.begin() + static_cast<long>(i) + 1);
            --i;
        } else if (i + 1 < pieces.size() && !pieces[i + 1].picture) {
            pieces.erase(pieces.begin() + static_cast<long>(i), pieces.begin() + static_cast<long>(i) + 2);
        } else {
            // A run with no literal neighbour, as in "hhmm", is removed alone.
            pieces.erase(pieces.begin() + static_cast<long>(i));
        }
    }
}

std::string Join(const std::vector<Piece> &pieces)
{
    std::string format;
    for (const auto &piece : pieces) format += piece.text;
    return format;
}

bool ReadLocaleText(LCID locale, DWORD type, std::string &text)
{
    char buffer[128];
    // Returns false with no error set here. Both callers then return 0.
    if (GetLocaleInfoA(locale, type, buffer, sizeof buffer) == 0) return false;
    text = buffer;
    return true;
}

int Fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

// The size protocol of the NLS calls.
int CopyOut(const std::string &text, LPSTR data, int size)
{
    // The count includes the terminator. For "12:05", needed is 6: size 0 returns 6, size 5 fails,
    // and size 6 copies.
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0) return needed;
    if (size < needed) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(data, text.c_str(), text.size() + 1);
    return needed;
}

bool ValidDate(const SYSTEMTIME &value)
{
    // The day is checked against the month's length, so February 29 passes only in leap years.
    return value.wYear >= 1601 && value.wYear <= 30827 && value.wMonth >= 1 && value.wMonth <= 12 && value.wDay >= 1 &&
           value.wDay <= mfpwin::DaysInMonth(value.wYear, value.wMonth);
}

bool ValidTime(const SYSTEMTIME &value)
{
    return value.wHour < 24 && value.wMinute < 60 && value.wSecond < 60 && value.wMilliseconds < 1000;
}

SYSTEMTIME ValueOrNow(const SYSTEMTIME *value)
{
    // A null value means the current local time.
    SYSTEMTIME chosen{};
    if (value != nullptr)
        chosen = *value;
    else
        GetLocalTime(&chosen);
    return chosen;
}

// Any flag bit outside these sets is rejected as ERROR_INVALID_FLAGS.
constexpr DWORD kDateFlags = DATE_SHORTDATE | LOCALE_NOUSEROVERRIDE;
constexpr DWORD kTimeFlags =
    TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT | LOCALE_NOUSEROVERRIDE;

}  // namespace

MFPAPI int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME *date, LPCSTR format, LPSTR data, int size)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        // Size 0 with null data is allowed, as a query of the needed size.
        if (size < 0 || (size > 0 && data == nullptr)) return Fail(ERROR_INVALID_PARAMETER);
        if ((flags & ~kDateFlags) != 0 || (format != nullptr && (flags & DATE_SHORTDATE) != 0))
            return Fail(ERROR_INVALID_FLAGS);
        SYSTEMTIME value = ValueOrNow(date);
        if (!ValidDate(value)) return Fail(ERROR_INVALID_PARAMETER);
        // Replaces whatever day of the week the caller passed, so it always matches the date.
        value.wDayOfWeek = mfpwin::DayOfWeek(value);
        std::string picture;
        if (format != nullptr)
            picture = format;
        else if (!ReadLocaleText(locale, LOCALE_SSHORTDATE | (flags & LOCALE_NOUSEROVERRIDE), picture))
            return 0;
        return CopyOut(mfpwin::FormatDatePictures(value, picture), data, size);
    });
}

MFPAPI int GetTimeFormatA(LCID locale, DWORD flags, const SYSTEMTIME *time, LPCSTR format, LPSTR data, int size)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        if (size < 0 || (size > 0 && data == nullptr)) return Fail(ERROR_INVALID_PARAMETER);
        if ((flags & ~kTimeFlags) != 0) return Fail(ERROR_INVALID_FLAGS);
        const SYSTEMTIME value = ValueOrNow(time);
        if (!ValidTime(value)) return Fail(ERROR_INVALID_PARAMETER);
        const DWORD override = flags & LOCALE_NOUSEROVERRIDE;
        std::string picture;
        mfpwin::TimeMarkers markers;
        if (format != nullptr)
            picture = format;
        else if (!ReadLocaleText(locale, LOCALE_STIMEFORMAT | override, picture))
            return 0;
        // The AM/PM markers come from the locale even when the caller supplies the picture.
        if (!ReadLocaleText(locale, LOCALE_S1159 | override, markers.am) ||
            !ReadLocaleText(locale, LOCALE_S2359 | override, markers.pm))
            return 0;
        std::vector<Piece> pieces = Split(picture);
        // TIME_NOMINUTESORSECONDS also drops seconds, so it takes precedence over TIME_NOSECONDS.
        if (flags & TIME_NOMINUTESORSECONDS)
            DropPictures(pieces, "ms");
        else if (flags & TIME_NOSECONDS)
            DropPictures(pieces, "s");
        if (flags & TIME_NOTIMEMARKER) DropPictures(pieces, "t");
        if (flags & TIME_FORCE24HOURFORMAT)
            for (auto &piece : pieces)
                if (piece.picture && piece.text[0] == 'h') piece.text.assign(piece.text.size(), 'H');
        return CopyOut(mfpwin::FormatDatePictures(value, Join(pieces), markers), data, size);
    });
}
