// How the box commands tell a value that rests on a failed device read: the export's last error
// in words.
#pragma once

#include <string>

#include "mfpwin.h"

namespace mfpctl {

// "unknown (device did not answer: <reason>)".
std::string UnknownValue(DWORD lastError);

// Text of the process's ANSI code page (GetACP) as UTF-8, for the terminal and for JSON.
std::string AnsiToUtf8(const std::string &text);

}  // namespace mfpctl
