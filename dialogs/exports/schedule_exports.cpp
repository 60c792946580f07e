// ScheduleDateTime, ScheduleDateTime16, GetCurrentTimeS and GetCurrentTimePJL: a scheduled or
// the current moment as a display string and a stamp. The dialog exports make Mirvale's module
// state current for the whole call; the current-time exports touch no resources.
#include <cstring>
#include <ctime>
#include <string>

#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "common/kept_last_error.h"
#include "dialogs/schedule_stamps.h"
#include "dialogs/schedule_time.h"
#include "mirvale.h"
#include "common/bounded_copy.h"

using namespace mfpdialogs;

namespace {

constexpr int kRangeModeFarBound = 2;

int InvalidParameter()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

enum class StampForm { Seconds, Digits };

// The current moment in both forms; a time that cannot be broken down leaves the buffers.
void FillFromNow(char *display, char *stamp, StampForm form)
{
    std::tm now{};
    std::time_t seconds = 0;
    if (!LocalNow(now, seconds)) return;
    if (display != nullptr) mfpcommon::CopyTextBounded(display, kDisplaySize, DisplayString(now, now));
    if (stamp == nullptr) return;
    if (form == StampForm::Digits) {
        mfpcommon::CopyTextBounded(stamp, kDigitStampSize, DigitStamp(now, now));
        return;
    }
    const long long local = LocalToSeconds(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min,
                                           now.tm_sec, now.tm_isdst);
    mfpcommon::CopyTextBounded(stamp, kSecondsStampSize, SecondsStamp(local));
}

// Shows the dialog; on OK fills both buffers from the picked date and time and returns 1, on
// cancel fills them from the current time and returns 0.
int Schedule(char *display, char *stamp, int rangeMode, StampForm form)
{
    const mfpcommon::KeptLastError callerError;
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CScheduleTime dialog;
    dialog.m_rangeMode = rangeMode;
    if (dialog.DoModal() != IDOK) {
        FillFromNow(display, stamp, form);
        return 0;
    }
    std::tm date{};
    std::tm time{};
    if (!dialog.m_date.GetLocalTm(date) || !dialog.m_time.GetLocalTm(time)) return 1;
    mfpcommon::CopyTextBounded(display, kDisplaySize, DisplayString(date, time));
    if (form == StampForm::Digits) {
        mfpcommon::CopyTextBounded(stamp, kDigitStampSize, DigitStamp(date, time));
        return 1;
    }
    std::tm now{};
    std::time_t seconds = 0;
    const int dstNow = LocalNow(now, seconds) ? now.tm_isdst : -1;
    const long long moment =
        LocalToSeconds(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday, time.tm_hour, time.tm_min, 0, dstNow);
    mfpcommon::CopyTextBounded(stamp, kSecondsStampSize, SecondsStamp(moment));
    return 1;
}

}  // namespace

MIRVALE_API int ScheduleDateTime(char *display, char *stamp, int rangeMode)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        if (display == nullptr || stamp == nullptr) return InvalidParameter();
        return Schedule(display, stamp, rangeMode, StampForm::Seconds);
    });
}

MIRVALE_API int ScheduleDateTime16(char *display, char *stamp)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        if (display == nullptr || stamp == nullptr) return InvalidParameter();
        return Schedule(display, stamp, kRangeModeFarBound, StampForm::Digits);
    });
}

MIRVALE_API int GetCurrentTimeS(char *display)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        if (display == nullptr) return InvalidParameter();
        FillFromNow(display, nullptr, StampForm::Seconds);
        return 1;
    });
}

MIRVALE_API int GetCurrentTimePJL(char *stamp)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        if (stamp == nullptr) return InvalidParameter();
        FillFromNow(nullptr, stamp, StampForm::Seconds);
        return 1;
    });
}
