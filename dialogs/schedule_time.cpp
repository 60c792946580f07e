#include "dialogs/schedule_time.h"

#include <cstring>

#include "dialogs/job_option_message.h"
#include "resources/mirvale/mirvale_ids.h"

namespace {

// 32 bytes, terminator included, for the format read from the registry or from the locale.
constexpr DWORD kTimeFormatBufferSize = 32;

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month is 1-based and must lie in 1..12, since it indexes the table at month - 1.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The user's own time format ("sTimeFormat" of the international settings), else the locale's.
std::string UserTimeFormat()
{
    char format[kTimeFormatBufferSize] = {};
    bool read = false;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "control panel\\international", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        DWORD size = sizeof format;
        DWORD type = 0;
        // The value counts only as a string that ends inside the buffer; a value longer than 31
        // characters fails the query, and the locale's format is used instead.
        read = RegQueryValueExA(key, "sTimeFormat", nullptr, &type, reinterpret_cast<LPBYTE>(format), &size) ==
                   ERROR_SUCCESS &&
               (type == REG_SZ || type == REG_EXPAND_SZ) && std::memchr(format, '\0', sizeof format) != nullptr;
        RegCloseKey(key);
    }
    // If the locale fails too, the format is empty and ScheduleTimePicture returns it unchanged.
    if (!read && GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, format, sizeof format) == 0) format[0] = '\0';
    return format;
}

SYSTEMTIME Now()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    now.wMilliseconds = 0;
    return now;
}

}  // namespace

SYSTEMTIME ScheduleUpperBound(const SYSTEMTIME &now, int rangeMode)
{
    SYSTEMTIME upper = now;
    // In mode 1, 2024-01-31 becomes 2024-02-29 after the clamp and 2023-12-15 becomes 2024-01-15.
    // Both modes keep the time of day of now.
    if (rangeMode == 1) {
        if (upper.wMonth == 12) {
            upper.wMonth = 1;
            ++upper.wYear;
        } else {
            ++upper.wMonth;
        }
        const int length = DaysInMonth(upper.wYear, upper.wMonth);
        if (upper.wDay > length) upper.wDay = static_cast<WORD>(length);
    } else {
        upper.wYear = 2038;
        upper.wMonth = 1;
        upper.wDay = 17;
    }
    return upper;
}

std::string ScheduleTimePicture(const std::string &userFormat)
{
    bool twentyFourHours = false;
    // Only an 'H' before the first "mm" counts, so "hh:mm:ss tt" gives "hh:mm tt".
    for (size_t i = 0; i < userFormat.size(); ++i) {
        if (userFormat[i] == 'H') twentyFourHours = true;
        if (userFormat[i] == 'm' && i + 1 < userFormat.size() && userFormat[i + 1] == 'm') {
            const std::string minutes = userFormat.substr(0, i + 2);
            return twentyFourHours ? minutes : minutes + " tt";
        }
    }
    return userFormat;
}

bool ScheduleNotElapsed(const SYSTEMTIME &date, const SYSTEMTIME &time, const SYSTEMTIME &now)
{
    // Date and time are packed as YYYYMMDD and HHMM so that integer comparison orders them
    // (2024-03-05 09:07 gives 20240305 and 907). Seconds are ignored, so the current minute itself
    // passes.
    const long pickedDay = date.wYear * 10000L + date.wMonth * 100L + date.wDay;
    const long today = now.wYear * 10000L + now.wMonth * 100L + now.wDay;
    const int pickedMinute = time.wHour * 100 + time.wMinute;
    const int thisMinute = now.wHour * 100 + now.wMinute;
    return pickedDay > today || (pickedDay == today && pickedMinute >= thisMinute);
}

CScheduleTime::CScheduleTime(CWnd *parent) : CDialog(IDD_SCHEDULE_TIME, parent) {}

void CScheduleTime::DoDataExchange(CDataExchange *exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_DateTimeCtrl(exchange, IDC_SCHEDULE_DATE, m_date);
    DDX_DateTimeCtrl(exchange, IDC_SCHEDULE_TIME, m_time);
}

BOOL CScheduleTime::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);

    CDateTimeCtrl date(GetDlgItem(IDC_SCHEDULE_DATE)->m_hWnd);
    CDateTimeCtrl time(GetDlgItem(IDC_SCHEDULE_TIME)->m_hWnd);
    const SYSTEMTIME now = Now();
    const SYSTEMTIME upper = ScheduleUpperBound(now, m_rangeMode);
    date.SetRange(&now, &upper);

    const std::string picture = ScheduleTimePicture(UserTimeFormat());
    date.SetFormat(nullptr);
    time.SetTime(&now);
    time.SetFormat(picture.c_str());
    return TRUE;
}

void CScheduleTime::OnOK()
{
    SYSTEMTIME date{};
    SYSTEMTIME time{};
    // The pickers are read directly here, because m_date and m_time are filled only by the data
    // exchange inside CDialog::OnOK.
    SendDlgItemMessageA(m_hWnd, IDC_SCHEDULE_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
    SendDlgItemMessageA(m_hWnd, IDC_SCHEDULE_TIME, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    if (ScheduleNotElapsed(date, time, Now())) {
        CDialog::OnOK();
        return;
    }
    // The dialog stays open. Only the time picker is reset; the date keeps its value.
    mfpdialogs::ShowJobOptionMessage(m_hWnd, IDS_MIRVALE_SCHEDULE_ELAPSED);
    const SYSTEMTIME now = Now();
    SendDlgItemMessageA(m_hWnd, IDC_SCHEDULE_TIME, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
}
