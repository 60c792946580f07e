// CScheduleTime: the scheduled-print-time dialog (template 4000). The date may lie from today up
// to one calendar month ahead (range mode 1) or up to 2038-01-17 (any other mode); the time is
// shown in the user's format without seconds; a moment before the current minute is refused
// with message 5004.
#pragma once

#include <string>

#include "afx/afx.h"

class CScheduleTime : public CDialog {
public:
    explicit CScheduleTime(CWnd *parent = nullptr);

    CTime m_date;  // the date picked; zero until the user confirms
    CTime m_time;  // the time picked; zero until the user confirms
    int m_rangeMode = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange *exchange) override;
};

// The latest date the date control allows, from the current local time and the range mode.
SYSTEMTIME ScheduleUpperBound(const SYSTEMTIME &now, int rangeMode);

// The time control's picture from the user's time format: cut after the minutes in a 24-hour
// format ("HH:mm:ss" gives "HH:mm"), the minutes followed by " tt" otherwise ("h:mm:ss tt"
// gives "h:mm tt"); a format without "mm" stays as it is.
std::string ScheduleTimePicture(const std::string &userFormat);

// Whether the picked day and minute lie at or after the current minute.
bool ScheduleNotElapsed(const SYSTEMTIME &date, const SYSTEMTIME &time, const SYSTEMTIME &now);
