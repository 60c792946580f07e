// Bounded copy of a window's text into a caller's buffer.
#pragma once

#include <string>

#include "mfpwin/user.h"

namespace mfpwin::user {

// Copies as much of the text as fits a caller buffer of maxCount bytes, always terminated;
// returns the length copied. (Calls that report the size needed use CopyTextOrSizeNeeded.)
LRESULT CopyTextTruncated(const std::string &text, WPARAM maxCount, LPSTR buffer);

}  // namespace mfpwin::user
