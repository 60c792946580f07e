/*
 * Draw makes a canvas of the entry's size, hands it to one routine per subject, then adds a yellow
 * strip to some variants. Each routine sizes its parts from the canvas's width and height, so one
 * routine serves every size in the catalogue. The routines rely on paint order, since later fills
 * overwrite earlier ones. The variant number chooses orientation, drawer and tray counts, a
 * finisher and the accent colour.
 */
#include "drawings.h"

#include <algorithm>

namespace pradek {

namespace {

// Colours that both palettes hold, so that 4- and 8-bit pictures keep them exactly.
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kLight{192, 192, 192};
constexpr Colour kGrey{128, 128, 128};
constexpr Colour kNavy{0, 0, 128};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kTeal{0, 128, 128};
constexpr Colour kGreen{0, 128, 0};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kYellow{255, 255, 0};

const Colour kAccents[] = {kBlue, kTeal, kGreen, kRed, kNavy};

// Cycles through five accents, so variant 7 gives green.
Colour Accent(int variant) { return kAccents[variant % 5]; }

// A sheet with a folded corner and lines of text; landscape for odd variants.
void DrawSheet(Canvas &c, int x, int y, int width, int height, int variant)
{
    // Odd variants turn a portrait box into a landscape sheet centred vertically: 40 x 48 becomes
    // 40 x 30, starting 9 pixels lower.
    if (variant % 2 == 1 && width < height) {
        int landscapeHeight = width * 3 / 4;
        y += (height - landscapeHeight) / 2;
        height = landscapeHeight;
    }
    // The fold is a sixth of the shorter side and at least 2 pixels. The three lines then draw the
    // diagonal and two edges of the folded-over corner.
    int fold = std::max(2, std::min(width, height) / 6);
    c.Fill(x, y, width, height, kWhite);
    c.Frame(x, y, width, height, kBlack);
    c.Fill(x + width - fold, y, fold, fold, kLight);
    c.Line(x + width - fold, y, x + width - 1, y + fold - 1, kBlack);
    c.Line(x + width - fold, y, x + width - fold, y + fold - 1, kBlack);
    c.Line(x + width - fold, y + fold - 1, x + width - 1, y + fold - 1, kBlack);
    int margin = std::max(2, width / 8);
    int step = std::max(3, height / 10);
    // Text lines start below the fold. The first is in the accent colour, and every third one (n =
    // 2, 5, ...) is a quarter of the width shorter.
    for (int line = y + fold + step / 2, n = 0; line < y + height - margin; line += step, ++n) {
        int length = width - 2 * margin - (n % 3 == 2 ? width / 4 : 0);
        c.Fill(x + margin, line, std::max(1, length), std::max(1, step / 4), n == 0 ? Accent(variant) : kGrey);
    }
}

void DrawPaper(Canvas &c, int variant)
{
    // Uses a margin of a tenth of the shorter side, so a 48 x 48 canvas gets a 40 x 40 sheet at
    // (4, 4).
    int margin = std::max(1, std::min(c.Width(), c.Height()) / 10);
    DrawSheet(c, margin, margin, c.Width() - 2 * margin, c.Height() - 2 * margin, variant);
}

// A drawer seen from the front: paper on top, a handle in the middle.
void DrawDrawer(Canvas &c, int x, int y, int width, int height, Colour body)
{
    c.Fill(x, y, width, height, body);
    c.Frame(x, y, width, height, kBlack);
    // The paper strip is a fifth of the height, inset 2 pixels so the frame stays visible. The
    // handle is a quarter of the width, centred, starting at mid-height.
    int paper = std::max(1, height / 5);
    c.Fill(x + 2, y + 1, std::max(1, width - 4), paper, kWhite);
    int handleWidth = std::max(2, width / 4), handleHeight = std::max(1, height / 6);
    c.Fill(x + (width - handleWidth) / 2, y + height / 2, handleWidth, handleHeight, kBlack);
}

void DrawTray(Canvas &c, int variant)
{
    // Stacks one to three drawers, each one pixel shorter than its share to leave a gap. With 64 x
    // 64 and variant 1: margin 6, two drawers of 25 at y 6 and 32.
    int count = variant % 3 + 1;
    int margin = std::max(1, c.Width() / 10);
    int height = (c.Height() - 2 * margin) / count;
    for (int i = 0; i < count; ++i)
        DrawDrawer(c, margin, margin + i * height, c.Width() - 2 * margin, std::max(3, height - 1), kLight);
}

// A tall unit with output trays on its side and a stapled sheet.
void DrawFinisher(Canvas &c, int variant)
{
    int w = c.Width(), h = c.Height();
    int bodyWidth = std::max(3, w * 3 / 5), bodyX = std::max(0, w / 10);
    c.Fill(bodyX, h / 10, bodyWidth, h * 8 / 10, kLight);
    c.Frame(bodyX, h / 10, bodyWidth, h * 8 / 10, kBlack);
    // Draws two or three output trays, each a line rising to the right edge with a thin white
    // shelf along it.
    int trays = variant % 2 + 2;
    for (int i = 0; i < trays; ++i) {
        int ty = h / 5 + i * (h * 6 / 10) / trays;
        c.Line(bodyX + bodyWidth, ty, w - 1, std::max(0, ty - h / 20), kBlack);
        c.Fill(bodyX + bodyWidth, ty, std::max(1, w - bodyX - bodyWidth - 1), std::max(1, h / 40), kWhite);
    }
    int sheet = std::max(4, bodyWidth / 2);
    // The sheet is drawn with variant 0 so it stays portrait; the accent mark on its top-left
    // corner stands for the staple.
    DrawSheet(c, bodyX + bodyWidth / 4, h / 2 - sheet / 2, sheet, sheet, 0);
    c.Fill(bodyX + bodyWidth / 4 + 2, h / 2 - sheet / 2 + 2, std::max(2, sheet / 4), std::max(1, sheet / 12),
           Accent(variant));
}

// A multifunction device: scanner lid, control panel, output slot, drawers, and for some
// variants a finisher on its right.
void DrawDevice(Canvas &c, int variant)
{
    int w = c.Width(), h = c.Height();
    // Odd variants leave a third of the width for a finisher; the others give four fifths to the
    // body.
    bool finisher = variant % 2 == 1;
    int bodyWidth = finisher ? w * 2 / 3 : w - w / 5;
    int x = w / 10, top = h / 10, bottom = h - h / 20;
    int lid = std::max(2, h / 12);
    // Document feeder with an original waiting on it.
    int original = std::max(1, lid / 2);
    c.Fill(x + bodyWidth / 6, top - original, bodyWidth / 3, original, kWhite);
    c.Frame(x + bodyWidth / 6, top - original, bodyWidth / 3, original, kBlack);
    c.Fill(x, top, bodyWidth, lid, kGrey);
    c.Frame(x, top, bodyWidth, lid, kBlack);
    int body = top + lid;
    c.Fill(x, body, bodyWidth, bottom - body, kWhite);
    c.Frame(x, body, bodyWidth, bottom - body, kBlack);
    // Control panel with its screen.
    int panelWidth = std::max(3, bodyWidth / 3), panelHeight = std::max(2, lid);
    int panelX = x + bodyWidth - panelWidth - bodyWidth / 12;
    c.Fill(panelX, body + 2, panelWidth, panelHeight, Accent(variant));
    c.Frame(panelX, body + 2, panelWidth, panelHeight, kBlack);
    c.Fill(panelX + panelWidth / 6, body + 2 + panelHeight / 4, panelWidth / 2, std::max(1, panelHeight / 2), kWhite);
    // Output tray with a printed sheet.
    int slot = body + (bottom - body) / 4;
    c.Fill(x + bodyWidth / 8, slot, bodyWidth * 3 / 4, std::max(1, h / 40), kBlack);
    c.Fill(x + bodyWidth / 5, slot - std::max(1, h / 40), bodyWidth / 3, std::max(1, h / 40), kLight);
    // One to four drawers share the lower part of the body, at least 3 pixels each; anything past
    // the canvas edge is clipped.
    int drawers = variant % 4 + 1;
    int drawerTop = body + (bottom - body) * 2 / 5;
    int drawerHeight = std::max(3, (bottom - drawerTop) / drawers);
    for (int i = 0; i < drawers; ++i)
        DrawDrawer(c, x + 2, drawerTop + i * drawerHeight, bodyWidth - 4, drawerHeight - 1, kLight);
    if (finisher) {
        int fx = x + bodyWidth, fw = w - fx - 1;
        c.Fill(fx, body, fw, bottom - body, kLight);
        c.Frame(fx, body, fw, bottom - body, kBlack);
        c.Fill(fx + fw / 4, body + (bottom - body) / 4, std::max(1, fw / 2), std::max(1, h / 40), kWhite);
    }
}

void DrawSwatch(Canvas &c, int variant)
{
    c.Fill(0, 0, c.Width(), c.Height(), Accent(variant));
    c.Frame(0, 0, c.Width(), c.Height(), kBlack);
}

}  // namespace

Canvas Draw(const BitmapEntry &entry)
{
    // Paper pictures start light grey, with the white sheet drawn on top; every other subject
    // starts white.
    Canvas canvas(entry.width, entry.height, entry.subject == Subject::Paper ? kLight : kWhite);
    switch (entry.subject) {
    case Subject::Paper: DrawPaper(canvas, entry.variant); break;
    case Subject::Tray: DrawTray(canvas, entry.variant); break;
    case Subject::Finisher: DrawFinisher(canvas, entry.variant); break;
    case Subject::Device: DrawDevice(canvas, entry.variant); break;
    case Subject::Swatch: DrawSwatch(canvas, entry.variant); break;
    }
    // Variants 3, 10, 17, ... get a two-row yellow strip along the bottom, painted last so it
    // covers the drawing.
    if (entry.variant % 7 == 3) canvas.Fill(0, entry.height - 2, entry.width, 2, kYellow);
    return canvas;
}

}  // namespace pradek
