// Every bitmap the library carries: identifier, size, colour depth and what it shows.
#pragma once

#include <vector>

namespace pradek {

enum class Subject { Paper, Tray, Finisher, Device, Swatch };

struct BitmapEntry {
    int id;
    int width, height;
    int bitsPerPixel;  // 4, 8 or 24
    Subject subject;
    int variant;  // picks the details of the drawing (orientation, drawers, colours)
};

std::vector<BitmapEntry> BitmapCatalogue();

}  // namespace pradek
