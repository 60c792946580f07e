// The wall clock as a FILETIME, and the automation call that stops it at a chosen moment so that
// what depends on today's date (schedules, stamps, daylight saving) can be driven on any day.
// GetSystemTime and GetLocalTime (nls.h) read the same clock.
#pragma once

#include "systemtime.h"
#include "types.h"

// The current time as 100-nanosecond intervals since 1601-01-01 (UTC).
MFPAPI void GetSystemTimeAsFileTime(LPFILETIME time);

// Stops the process's clock at a UTC moment (milliseconds included): GetSystemTime, GetLocalTime
// and GetSystemTimeAsFileTime answer it until the next call. NULL lets the clock run again. FALSE
// (ERROR_INVALID_PARAMETER) for a moment before 1970 or with a field out of its range.
MFPAPI BOOL MfpAutomationSetClock(const SYSTEMTIME *utc);
