// Device texts for the terminal: box names in the ANSI code page shown as UTF-8.
#pragma once

#include <string>

#include "mfpwin.h"

namespace mfpctl {

// Text of the process's ANSI code page (GetACP) as UTF-8, for the terminal and for JSON.
std::string AnsiToUtf8(const std::string &text);

}  // namespace mfpctl
