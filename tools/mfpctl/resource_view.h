// What mfpctl res show and res render read from a library: a dialog template with its
// controls, and a bitmap's size and colour depth.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "mfpwin.h"

namespace mfpctl {

// The range a bounded control carries in its creation data: minimum, maximum and the divisor
// that turns them into the shown value.
struct Bounds {
    int minimum = 0, maximum = 0, divisor = 1;
    std::string Text() const;  // "25-400", "10.0-20.0", "-4-4"
};

struct ControlView {
    int id = 0;
    std::string className;  // "Button", "Edit", "Static", "ComboBox", "ScrollBar", or the named class
    std::string kind;       // what a person sees: "push button", "check box", "group box", "text", ...
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::string text;
    int pictureId = 0;  // a picture static's bitmap; 0 for none
    std::optional<Bounds> bounds;
};

struct DialogView {
    int id = 0;
    std::string kind;  // "page", "panel" or "pop-up"
    DWORD style = 0;
    int cx = 0, cy = 0;
    std::string caption;
    std::string fontName;
    int pointSize = 0;
    std::vector<ControlView> controls;
    std::span<const uint8_t> bytes;  // the template as the library holds it
};

struct BitmapView {
    int id = 0;
    int width = 0, height = 0;
    int bitsPerPixel = 0;
    int colours = 0;  // entries of the colour table
    size_t size = 0;  // bytes of the resource
    std::span<const uint8_t> bytes;
};

// The resource in the given language (or as FindResourceA chooses); nullopt when the library
// has none, or the data is not a readable template or bitmap.
std::optional<DialogView> ReadDialog(HMODULE module, int id, const std::optional<WORD> &language);
std::optional<BitmapView> ReadBitmap(HMODULE module, int id, const std::optional<WORD> &language);

// The bitmaps the library holds, in ascending order.
std::vector<int> BitmapIds(HMODULE module);

// Human text and JSON for res show.
std::string DescribeDialog(const DialogView &dialog);
std::string DialogJson(const DialogView &dialog);
std::string DescribeBitmap(const BitmapView &bitmap);
std::string BitmapJson(const BitmapView &bitmap);

}  // namespace mfpctl
