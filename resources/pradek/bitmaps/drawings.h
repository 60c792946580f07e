// Simple, recognisable line drawings of paper, drawers, finishers and devices, scaled to the
// canvas they are drawn on.
#pragma once

#include "canvas.h"
#include "catalogue.h"

namespace pradek {

// Draws the entry's subject on a fresh canvas of its size.
Canvas Draw(const BitmapEntry &entry);

}  // namespace pradek
