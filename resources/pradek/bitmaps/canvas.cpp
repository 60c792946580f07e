/*
 * Keeps a picture as a row-major vector of colours and draws on it with rectangle, frame and line
 * primitives that clip to its edges. WriteBitmapFile builds the whole file in memory, then writes
 * it in one call. The file holds the headers, the palette chosen by the colour depth, and each
 * pixel as either a palette index or blue-green-red bytes. The palettes are built once, and the
 * same vectors are returned on every call.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

namespace pradek {

Canvas::Canvas(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background)
{
}

void Canvas::Put(int x, int y, Colour colour)
{
    // Pixels outside the canvas are dropped silently, which is what lets Line run off the edges.
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Canvas::Fill(int x, int y, int width, int height, Colour colour)
{
    // Clips the rectangle to the canvas first: x = -3 with width 10 on a 5-wide canvas fills
    // columns 0 to 4. A zero or negative size leaves right <= left or bottom <= top, so nothing is
    // drawn.
    int left = std::max(x, 0), top = std::max(y, 0);
    int right = std::min(x + width, width_), bottom = std::min(y + height, height_);
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column) pixels_[static_cast<size_t>(row) * width_ + column] = colour;
}

void Canvas::Frame(int x, int y, int width, int height, Colour colour)
{
    // Draws four one-pixel bands: the top row, the bottom row, the left column and the right
    // column. The corners are written twice.
    if (width <= 0 || height <= 0) return;
    Fill(x, y, width, 1, colour);
    Fill(x, y + height - 1, width, 1, colour);
    Fill(x, y, 1, height, colour);
    Fill(x + width - 1, y, 1, height, colour);
}

void Canvas::Line(int x0, int y0, int x1, int y1, Colour colour)
{
    // Bresenham's line, both ends included.
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    // error balances the x and y distances, and each step moves in x, in y or in both to stay
    // nearest the ideal line.
    int error = dx + dy;
    for (;;) {
        Put(x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

const std::vector<Colour> &SixteenColours()
{
    static const std::vector<Colour> colours{{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                             {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                             {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                             {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    return colours;
}

const std::vector<Colour> &PaletteColours256()
{
    static const std::vector<Colour> colours = [] {
        std::vector<Colour> all;
        // Adds 216 cube entries with levels 0, 51, ..., 255 per channel, then grey entries until
        // the table holds 256.
        for (int red = 0; red < 6; ++red)
            for (int green = 0; green < 6; ++green)
                for (int blue = 0; blue < 6; ++blue)
                    all.push_back({static_cast<uint8_t>(red * 51), static_cast<uint8_t>(green * 51),
                                   static_cast<uint8_t>(blue * 51)});
        for (int grey = 0; all.size() < 256; ++grey) {
            auto level = static_cast<uint8_t>(8 + grey * 10);
            all.push_back({level, level, level});
        }
        return all;
    }();
    return colours;
}

namespace {

uint8_t NearestIndex(const std::vector<Colour> &palette, Colour colour)
{
    size_t best = 0;
    // -1 marks that no candidate has been seen yet. The distance is squared in RGB, and the strict
    // comparison keeps the lowest index on ties.
    long bestDistance = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        long dr = palette[i].red - colour.red, dg = palette[i].green - colour.green, db = palette[i].blue - colour.blue;
        long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

void PutLittleEndian(std::vector<uint8_t> &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

bool WriteBitmapFile(const Canvas &canvas, int bitsPerPixel, const std::string &path)
{
    const std::vector<Colour> *palette = bitsPerPixel == 4   ? &SixteenColours()
                                         : bitsPerPixel == 8 ? &PaletteColours256()
                                                             : nullptr;
    // Only 4, 8 and 24 bits are accepted; any other depth returns false before anything is
    // written.
    if (palette == nullptr && bitsPerPixel != 24) return false;
    // Each row is padded to a multiple of four bytes: width 10 at 4 bits needs 40 bits, which
    // rounds up to 64, giving 8 bytes.
    const uint32_t rowBytes = ((static_cast<uint32_t>(canvas.Width()) * bitsPerPixel + 31) / 32) * 4;
    const uint32_t tableBytes = palette ? static_cast<uint32_t>(palette->size()) * 4 : 0;
    // Counts 14 bytes of file header and 40 of info header, then four bytes per palette entry.
    const uint32_t headerBytes = 14 + 40 + tableBytes;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(canvas.Height());

    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutLittleEndian(out, headerBytes + imageBytes, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, headerBytes, 4);
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, static_cast<uint32_t>(canvas.Width()), 4);
    // A positive height declares bottom-up rows, which is why the loop below starts at the last
    // canvas row.
    PutLittleEndian(out, static_cast<uint32_t>(canvas.Height()), 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, static_cast<uint32_t>(bitsPerPixel), 2);
    PutLittleEndian(out, 0, 4);  // uncompressed
    PutLittleEndian(out, imageBytes, 4);
    PutLittleEndian(out, 3780, 4);  // 96 dots per inch
    PutLittleEndian(out, 3780, 4);
    PutLittleEndian(out, palette ? static_cast<uint32_t>(palette->size()) : 0, 4);
    PutLittleEndian(out, 0, 4);
    if (palette)
        for (Colour c : *palette) {
            out.push_back(c.blue);
            out.push_back(c.green);
            out.push_back(c.red);
            out.push_back(0);
        }

    // Pictures use few colours: look each one up in the palette once.
    std::map<uint32_t, uint8_t> indexOf;
    auto index = [&](Colour c) {
        // Packs the channels into one 24-bit key. The lambda is only called when a palette exists.
        uint32_t key = (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue;
        auto found = indexOf.find(key);
        if (found == indexOf.end()) found = indexOf.emplace(key, NearestIndex(*palette, c)).first;
        return found->second;
    };
    for (int y = canvas.Height() - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < canvas.Width(); ++x) {
            Colour c = canvas.At(x, y);
            if (bitsPerPixel == 24) {
                row[x * 3] = c.blue;
                row[x * 3 + 1] = c.green;
                row[x * 3 + 2] = c.red;
            } else if (bitsPerPixel == 8) {
                row[x] = index(c);
            } else {
                uint8_t nibble = index(c);
                // Stores two pixels per byte with the even column in the high nibble, so columns 0
                // and 1 share byte 0.
                row[x / 2] |= x % 2 == 0 ? static_cast<uint8_t>(nibble << 4) : nibble;
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(out.data()), static_cast<std::streamsize>(out.size()));
    // The result comes from the stream's state, so a file that cannot be opened or written gives
    // false.
    return static_cast<bool>(file.flush());
}

}  // namespace pradek
