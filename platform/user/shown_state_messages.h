// Messages after which a control shows something else (a check, items, a selection, a position,
// a picture or a font), so the front end must look at its window again.
#pragma once

#include "mfpwin/user.h"

namespace mfpwin::user {

bool ChangesShownState(UINT message);

}  // namespace mfpwin::user
