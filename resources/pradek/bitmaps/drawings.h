// Simple, recognisable line drawings of paper, drawers, finishers and devices, scaled to the
// canvas they are drawn on.
#pragma once

#include "canvas.h"
#include "catalogue.h"

namespace pradek {

// Draws spec's subject on a fresh canvas of spec's size.
Canvas Draw(const BitmapSpec &spec);

}  // namespace pradek
