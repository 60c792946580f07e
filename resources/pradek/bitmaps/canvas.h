// A small picture in memory and the primitives the drawings use, written out as a Windows
// bitmap file at 4, 8 or 24 bits per pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pradek {

struct Colour {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour &) const = default;
};

class Canvas {
public:
    Canvas(int width, int height, Colour background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Colour At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Everything is clipped to the canvas; rectangles are given by their corner and size.
    void Fill(int x, int y, int width, int height, Colour colour);
    void Frame(int x, int y, int width, int height, Colour colour);
    void Line(int x0, int y0, int x1, int y1, Colour colour);

private:
    void Put(int x, int y, Colour colour);

    int width_, height_;
    std::vector<Colour> pixels_;
};

// The colours a 4-bit picture may use: the sixteen standard colours.
const std::vector<Colour> &SixteenColours();
// The colours an 8-bit picture may use: a 6 x 6 x 6 cube and a grey ramp.
const std::vector<Colour> &PaletteColours256();

// Writes the canvas as a bitmap file (BITMAPFILEHEADER, BITMAPINFOHEADER, colour table,
// bottom-up rows padded to four bytes). At 4 and 8 bits every pixel takes the nearest colour of
// the matching palette. Returns false when the file cannot be written.
bool WriteBitmapFile(const Canvas &canvas, int bitsPerPixel, const std::string &path);

}  // namespace pradek
