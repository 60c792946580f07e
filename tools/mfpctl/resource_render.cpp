/*
 * Draws dialog templates, single bitmaps and grids of bitmaps into PNG files with cairo.
 * RenderDialog briefly creates the dialog through the platform only to turn dialog units into
 * pixel rectangles, destroys the windows, and then paints a frame, an optional title bar and each
 * control by its class through DrawControl. Bitmaps are decoded to RGBA and copied into RGB24
 * cairo surfaces by ImageSurface wherever a picture is shown. Each public entry opens a
 * DrawingSession before any surface, so the library caches are reset only after every surface and
 * context is gone. MfpctlRenderer hands the three entries out as one table.
 */
#include "resource_render.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/resources/image_decoder.h"

namespace mfpctl {

namespace {

// Releases cairo's and fontconfig's process-wide caches when a drawing is done, so that a
// command leaves nothing behind; declared before any surface, it is destroyed after them.
struct DrawingSession {
    DrawingSession() = default;
    // Copying is deleted so each session resets the caches exactly once.
    DrawingSession(const DrawingSession &) = delete;
    DrawingSession &operator=(const DrawingSession &) = delete;
    ~DrawingSession()
    {
        cairo_debug_reset_static_data();
        FcFini();
    }
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr double kFontPixels = 11.0;  // 8 points at 96 dots per inch
// Height in pixels of the title bar painted above the face of pop-up dialogs.
constexpr int kTitleHeight = 22;
// Border width in pixels on every side of the face.
constexpr int kBorder = 3;

// Components in cairo's 0 to 1 range.
struct Rgb {
    double red, green, blue;
};
constexpr Rgb kFace{0.94, 0.94, 0.94};
constexpr Rgb kWindow{1, 1, 1};
constexpr Rgb kText{0, 0, 0};
constexpr Rgb kShadow{0.63, 0.63, 0.63};
constexpr Rgb kDark{0.41, 0.41, 0.41};
constexpr Rgb kButton{0.88, 0.88, 0.88};
constexpr Rgb kAccent{0.0, 0.47, 0.84};
constexpr Rgb kTitle{0.6, 0.73, 0.88};

void SetColour(cairo_t *cr, Rgb colour) { cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue); }

void FillRect(cairo_t *cr, double x, double y, double width, double height, Rgb colour)
{
    SetColour(cr, colour);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

void StrokeRect(cairo_t *cr, double x, double y, double width, double height, Rgb colour)
{
    SetColour(cr, colour);
    cairo_set_line_width(cr, 1);
    // The half-pixel offset puts a 1-pixel line on pixel centres, and the width and height less
    // one keep it inside the box: x 10, width 20 strokes columns 10 and 29.
    cairo_rectangle(cr, x + 0.5, y + 0.5, width - 1, height - 1);
    cairo_stroke(cr);
}

// The text a control shows: "&" marks the mnemonic and "&&" is an ampersand.
std::string Shown(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An ampersand is dropped and the next character kept, so "&OK" shows "OK" and "A && B"
        // shows "A & B"; a trailing lone "&" stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

double TextWidth(cairo_t *cr, const std::string &text)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // The advance, not the ink width, so spaces and side bearings count as the pen would move.
    return extents.x_advance;
}

// Words wrapped into lines no wider than width.
std::vector<std::string> Wrap(cairo_t *cr, const std::string &text, double width)
{
    std::vector<std::string> lines;
    std::string line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        std::string joined = line.empty() ? word : line + " " + word;
        // A word is moved to a new line only when the line already holds something, so a single
        // word wider than width still gets a line of its own; runs of spaces collapse because
        // empty words are skipped.
        if (!line.empty() && TextWidth(cr, joined) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            flushWord();
        } else {
            word += c;
        }
    }
    flushWord();
    // Text with no words yields no lines at all.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

enum class Align { Left, Centre, Right };

// Text inside a box: one line centred vertically, or wrapped lines from the top.
void DrawText(cairo_t *cr, const std::string &raw, double x, double y, double width, double height, Align align,
              bool wrap)
{
    std::string text = Shown(raw);
    if (text.empty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    // Text is clipped to its box, and the save and restore undo both the clip and the colour.
    cairo_clip(cr);
    SetColour(cr, kText);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    std::vector<std::string> lines = wrap ? Wrap(cr, text, width) : std::vector<std::string>{text};
    // Only an unwrapped line is centred vertically: height 20, font height 13, ascent 10 puts the
    // baseline at y + 13.5; wrapped text starts at the top even when it fits one line.
    double lineY = lines.size() == 1 && !wrap ? y + (height - font.height) / 2 + font.ascent : y + font.ascent;
    for (const std::string &line : lines) {
        double lineWidth = TextWidth(cr, line);
        double lineX = align == Align::Left     ? x
                       : align == Align::Centre ? x + (width - lineWidth) / 2
                                                : x + width - lineWidth;
        // Rounded so each line starts on a whole pixel.
        cairo_move_to(cr, std::round(lineX), std::round(lineY));
        cairo_show_text(cr, line.c_str());
        lineY += font.height;
    }
    cairo_restore(cr);
}

Surface ImageSurface(const mfpwin::DecodedImage &image)
{
    // RGB24 keeps each pixel in a 32-bit word with red in bits 16 to 23; the image's alpha is
    // dropped and the unused top byte set to 0xFF.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height), cairo_surface_destroy);
    // The surface is flushed before its memory is written directly and marked dirty afterwards.
    cairo_surface_flush(surface.get());
    unsigned char *data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        // Rows are addressed by cairo's stride, which may exceed width times 4, while the RGBA
        // source is packed at 4 bytes per pixel.
        auto *row = reinterpret_cast<uint32_t *>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t *p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            row[x] = 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// A picture drawn at its own size, centred in the box and clipped to it.
void DrawPicture(cairo_t *cr, HMODULE module, int pictureId, const std::optional<WORD> &language, double x, double y,
                 double width, double height)
{
    std::optional<BitmapView> bitmap = ReadBitmap(module, pictureId, language);
    std::optional<mfpwin::DecodedImage> image = bitmap ? mfpwin::DecodeBitmap(bitmap->bytes) : std::nullopt;
    // A missing or undecodable bitmap is shown as an outlined empty box.
    if (!image) {
        StrokeRect(cr, x, y, width, height, kShadow);
        return;
    }
    Surface surface = ImageSurface(*image);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    // Centred at its own size, so a larger picture is cropped equally on both sides: box 40 wide,
    // image 60 wide gives an offset of -10.
    cairo_set_source_surface(cr, surface.get(), std::round(x + (width - image->width) / 2),
                             std::round(y + (height - image->height) / 2));
    cairo_paint(cr);
    cairo_restore(cr);
}

// A down arrow is a triangle 8 pixels wide and 4 tall; otherwise a right-pointing one 4 wide and 8
// tall.
void DrawArrow(cairo_t *cr, double centreX, double centreY, bool down)
{
    SetColour(cr, kText);
    if (down) {
        cairo_move_to(cr, centreX - 4, centreY - 2);
        cairo_line_to(cr, centreX + 4, centreY - 2);
        cairo_line_to(cr, centreX, centreY + 2);
    } else {
        cairo_move_to(cr, centreX - 2, centreY - 4);
        cairo_line_to(cr, centreX - 2, centreY + 4);
        cairo_line_to(cr, centreX + 2, centreY);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

void DrawButton(cairo_t *cr, const ControlView &c, double x, double y, double w, double h)
{
    // The group-box case is chosen from the style bits, the check and radio cases from the kind
    // given by ControlView, and everything else draws as a push button.
    DWORD type = c.style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) {
        double labelWidth = TextWidth(cr, Shown(c.text));
        // The frame starts 6 pixels down so the 13-pixel label strip sits across its top line, and
        // the face-coloured fill hides the line behind the label.
        StrokeRect(cr, x, y + 6, w, h - 6, kShadow);
        if (labelWidth > 0) {
            FillRect(cr, x + 6, y, labelWidth + 4, 13, kFace);
            DrawText(cr, c.text, x + 8, y, labelWidth + 2, 13, Align::Left, false);
        }
    } else if (c.kind == "check box" || c.kind == "radio button") {
        double box = 13, top = y + (h - box) / 2;
        if (c.kind == "check box") {
            FillRect(cr, x, top, box, box, kWindow);
            StrokeRect(cr, x, top, box, box, kDark);
        } else {
            SetColour(cr, kWindow);
            cairo_new_path(cr);
            cairo_arc(cr, x + box / 2, top + box / 2, box / 2 - 0.5, 0, 2 * M_PI);
            cairo_fill_preserve(cr);
            SetColour(cr, kDark);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        DrawText(cr, c.text, x + box + 4, y, w - box - 4, h, Align::Left, false);
    } else {
        FillRect(cr, x, y, w, h, kButton);
        // A default push button gets the accent outline.
        StrokeRect(cr, x, y, w, h, type == BS_DEFPUSHBUTTON ? kAccent : kShadow);
        DrawText(cr, c.text, x + 2, y, w - 4, h, Align::Centre, false);
    }
}

void DrawControl(cairo_t *cr, HMODULE module, const std::optional<WORD> &language, const ControlView &c, double x,
                 double y, double w, double h, double comboHeight)
{
    if (c.className == "Button") {
        DrawButton(cr, c, x, y, w, h);
    } else if (c.className == "Edit") {
        FillRect(cr, x, y, w, h, kWindow);
        StrokeRect(cr, x, y, w, h, kShadow);
    } else if (c.className == "ComboBox") {
        // The drawn field is capped at comboHeight, the pixel height of 12 dialog units: h 60 and
        // comboHeight 18 give an 18-pixel field with an 18-pixel square button at its right end.
        double field = std::min(h, comboHeight);
        FillRect(cr, x, y, w, field, kWindow);
        StrokeRect(cr, x, y, w, field, kShadow);
        FillRect(cr, x + w - field, y + 1, field - 1, field - 2, kButton);
        DrawArrow(cr, x + w - field / 2, y + field / 2, true);
    } else if (c.className == "ScrollBar") {
        FillRect(cr, x, y, w, h, {0.9, 0.9, 0.9});
        StrokeRect(cr, x, y, w, h, kShadow);
        // The thumb is as wide as the bar is high, at least 8 pixels, and centred along the bar.
        double thumb = std::max(8.0, h);
        FillRect(cr, x + (w - thumb) / 2, y + 1, thumb, h - 2, kDark);
    } else if (c.className == "SysListView32") {
        FillRect(cr, x, y, w, h, kWindow);
        // An 18-pixel header strip along the top of the list.
        FillRect(cr, x + 1, y + 1, w - 2, 18, kButton);
        StrokeRect(cr, x, y, w, h, kShadow);
    } else if (c.className == "Static") {
        if (c.pictureId) {
            DrawPicture(cr, module, c.pictureId, language, x, y, w, h);
        } else {
            DWORD type = c.style & SS_TYPEMASK;
            Align align = type == SS_CENTER ? Align::Centre : type == SS_RIGHT ? Align::Right : Align::Left;
            DrawText(cr, c.text, x, y, w, h, align, true);
        }
        // The sunken style adds an outline to pictures and texts alike.
        if (c.style & SS_SUNKEN) StrokeRect(cr, x, y, w, h, kShadow);
    } else {
        // Any other class is an outlined box labelled with its class name.
        StrokeRect(cr, x, y, w, h, kDark);
        DrawText(cr, c.className, x + 2, y, w - 4, h, Align::Left, false);
    }
}

std::string WritePng(cairo_surface_t *surface, const std::string &pngPath)
{
    cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    // An empty text means success, as every render entry returns.
    return status == CAIRO_STATUS_SUCCESS ? "" : "cannot write " + pngPath + ": " + cairo_status_to_string(status);
}

// Returns TRUE only for WM_INITDIALOG and FALSE for every other message, so the dialog gets
// default handling and no behaviour of its own.
INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

void SetFont(cairo_t *cr)
{
    // One fixed font for all drawing, not the font named in the dialog template.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontPixels);
}

}  // namespace

std::string RenderDialog(HMODULE module, const DialogView &dialog, const std::optional<WORD> &language,
                         const std::string &pngPath)
{
    // Declared first so that it is destroyed after the surface and context below.
    DrawingSession session;
    // The platform lays the dialog out; its dialog units become pixels through MapDialogRect.
    HWND host = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr, nullptr, nullptr);
    HWND window = CreateDialogIndirectParamA(module, dialog.bytes.data(), host, QuietDialog, 0);
    // On failure the host is destroyed and the dialog identifier and the last error code are
    // reported.
    if (window == nullptr) {
        DWORD error = GetLastError();
        DestroyWindow(host);
        return "the platform cannot create dialog " + std::to_string(dialog.id) + " (error " + std::to_string(error) +
               ")";
    }
    auto toPixels = [window](int x, int y, int cx, int cy) {
        RECT rect{x, y, x + cx, y + cy};
        MapDialogRect(window, &rect);
        return rect;
    };
    // With the origin at 0, frame.right and frame.bottom are the dialog's pixel width and height.
    RECT frame = toPixels(0, 0, dialog.cx, dialog.cy);
    // 12 dialog units mapped to pixels, later used as the drawn height of combo box fields.
    RECT combo = toPixels(0, 0, 0, 12);
    std::vector<RECT> places;
    // places[i] belongs to dialog.controls[i]; the drawing loop relies on this pairing.
    for (const ControlView &c : dialog.controls) places.push_back(toPixels(c.x, c.y, c.cx, c.cy));
    // Only the mapped rectangles are used from here, so both windows are destroyed before drawing.
    DestroyWindow(window);
    DestroyWindow(host);

    bool popup = dialog.kind == "pop-up";
    int top = popup ? kTitleHeight + kBorder : kBorder;
    // A 300 x 200 pixel pop-up gives a 306 x 228 image: 3 on each side, 25 above the face and 3
    // below.
    int width = frame.right + 2 * kBorder, height = frame.bottom + top + kBorder;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_t *cr = context.get();
    SetFont(cr);
    // The whole image takes the title colour for pop-ups or the shadow colour otherwise; the face
    // painted next leaves that colour showing only as border and title bar.
    FillRect(cr, 0, 0, width, height, popup ? kTitle : kShadow);
    FillRect(cr, kBorder, top, frame.right, frame.bottom, kFace);
    if (popup) DrawText(cr, dialog.caption, 8, 0, width - 16, kTitleHeight + kBorder, Align::Left, false);
    for (size_t i = 0; i < dialog.controls.size(); ++i) {
        const RECT &r = places[i];
        // Control rectangles are relative to the face, so they are shifted by the border and the
        // top offset.
        DrawControl(cr, module, language, dialog.controls[i], kBorder + r.left, top + r.top, r.right - r.left,
                    r.bottom - r.top, combo.bottom);
    }
    return WritePng(surface.get(), pngPath);
}

std::string RenderBitmap(const BitmapView &bitmap, const std::string &pngPath)
{
    // The bitmap is written at its own size with no scaling or frame.
    DrawingSession session;
    std::optional<mfpwin::DecodedImage> image = mfpwin::DecodeBitmap(bitmap.bytes);
    if (!image) return "bitmap " + std::to_string(bitmap.id) + " cannot be read";
    Surface surface = ImageSurface(*image);
    return WritePng(surface.get(), pngPath);
}

std::string RenderContactSheet(const std::vector<BitmapView> &bitmaps, const std::string &pngPath)
{
    DrawingSession session;
    // Cells are 96 pixels square with a 14-pixel label strip below, and pictures are fitted within
    // 88 pixels.
    constexpr int kColumns = 20, kCell = 96, kLabel = 14, kPicture = 88;
    // Rows are rounded up: 45 bitmaps give 3 rows, a 1920 x 330 sheet; an empty list still gets
    // one row so the surface is never zero high.
    int rows = (static_cast<int>(bitmaps.size()) + kColumns - 1) / kColumns;
    int width = kColumns * kCell, height = std::max(1, rows) * (kCell + kLabel);
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    Context context(cairo_create(sheet.get()), cairo_destroy);
    cairo_t *cr = context.get();
    SetFont(cr);
    FillRect(cr, 0, 0, width, height, kFace);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        double cellX = static_cast<double>(i % kColumns) * kCell;
        double cellY = static_cast<double>(i / kColumns) * (kCell + kLabel);
        std::optional<mfpwin::DecodedImage> image = mfpwin::DecodeBitmap(bitmaps[i].bytes);
        if (image) {
            // Pictures are only shrunk: 200 x 100 gives 0.44 and 50 x 50 stays at 1.
            double scale = std::min(1.0, static_cast<double>(kPicture) / std::max(image->width, image->height));
            Surface picture = ImageSurface(*image);
            cairo_save(cr);
            // The scaled picture is centred in its 96-pixel square.
            cairo_translate(cr, std::round(cellX + (kCell - image->width * scale) / 2),
                            std::round(cellY + (kCell - image->height * scale) / 2));
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, picture.get(), 0, 0);
            // A smoother filter than the nearest pixel while shrinking.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        // Every cell is labelled with its identifier, even when the bitmap cannot be decoded and
        // the cell stays empty.
        DrawText(cr, std::to_string(bitmaps[i].id), cellX, cellY + kCell, kCell, kLabel, Align::Centre, false);
    }
    return WritePng(sheet.get(), pngPath);
}

}  // namespace mfpctl

const mfpctl::Renderer *MfpctlRenderer()
{
    // Built once on first call; the returned pointer stays valid for the life of the process.
    static const mfpctl::Renderer renderer{mfpctl::RenderDialog, mfpctl::RenderBitmap, mfpctl::RenderContactSheet};
    return &renderer;
}
