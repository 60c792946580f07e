/*
 * Reads dialog and bitmap resources from a loaded module into DialogView and BitmapView records,
 * then renders those as plain text or JSON. FindBytes locates a resource's raw bytes; ReadDialog
 * parses the dialog template and normalises each control's class name and kind, while ReadBitmap
 * reads a few bitmap header fields directly. Both views keep a span over the module's resource
 * bytes rather than a copy, and DialogView's span is what the dialog renderer hands back to the
 * platform. BitmapIds lists the integer identifiers that ReadBitmap can be asked for.
 */
#include "resource_view.h"

#include <cstdio>
#include <cstring>

#include "tools/json/json_writer.h"
#include "platform/user/dialog_template.h"
#include "common/ascii_case.h"

namespace mfpctl {

namespace {

std::span<const uint8_t> FindBytes(HMODULE module, LPCSTR type, int id, const std::optional<WORD> &language)
{
    // The two lookups take their arguments in different orders: type, name and language for
    // FindResourceExA, name then type for FindResourceA.
    HRSRC resource = language ? FindResourceExA(module, type, MAKEINTRESOURCEA(id), *language)
                              : FindResourceA(module, MAKEINTRESOURCEA(id), type);
    // Not found and failure to lock both give an empty span, which callers treat as no resource.
    if (resource == nullptr) return {};
    const auto *bytes = static_cast<const uint8_t *>(LockResource(LoadResource(module, resource)));
    if (bytes == nullptr) return {};
    return {bytes, SizeofResource(module, resource)};
}

// The class's usual spelling; templates may name a predefined class in any case ("STATIC").
std::string ClassName(const mfpwin::user::NameOrOrdinal &windowClass)
{
    static const char *const kPredefined[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
    if (windowClass.isOrdinal) {
        // Ordinals 0x80 to 0x85 map in table order, so 0x82 is "Static"; any other ordinal shows
        // as "#n".
        if (windowClass.ordinal >= 0x80 && windowClass.ordinal <= 0x85) return kPredefined[windowClass.ordinal - 0x80];
        return "#" + std::to_string(windowClass.ordinal);
    }
    for (const char *name : kPredefined)
        if (mfpcommon::EqualsAsciiNoCase(name, windowClass.name)) return name;
    if (mfpcommon::EqualsAsciiNoCase(windowClass.name, "SysListView32")) return "SysListView32";
    // Class names outside the table and SysListView32 are kept as written.
    return windowClass.name;
}

std::string ControlKind(const std::string &className, DWORD style)
{
    if (className == "Button") {
        // Button types not listed below, and any unknown ones, fall through to "push button".
        switch (style & BS_TYPEMASK) {
        case BS_DEFPUSHBUTTON: return "default button";
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return "check box";
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return "radio button";
        case BS_GROUPBOX: return "group box";
        default: return "push button";
        }
    }
    if (className == "Edit") return style & ES_PASSWORD ? "password field" : "text field";
    if (className == "Static") return (style & SS_TYPEMASK) == SS_BITMAP ? "picture" : "text";
    if (className == "ComboBox") return "drop-down list";
    if (className == "ScrollBar") return "slider";
    if (className == "SysListView32") return "list";
    return className;
}

std::string Hex(DWORD value)
{
    char text[16];
    // Always eight zero-padded hex digits: 0x1234 shows as "0x00001234".
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    return text;
}

}  // namespace

std::string Bounds::Text() const
{
    auto shown = [this](int value) {
        // A divisor of 1 shows whole numbers; any other shows one decimal place: minimum 5,
        // maximum 250, divisor 10 gives "0.5-25.0".
        if (divisor == 1) return std::to_string(value);
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value) / divisor);
        return std::string(text);
    };
    return shown(minimum) + "-" + shown(maximum);
}

std::optional<DialogView> ReadDialog(HMODULE module, int id, const std::optional<WORD> &language)
{
    std::span<const uint8_t> bytes = FindBytes(module, RT_DIALOG, id, language);
    if (bytes.empty()) return std::nullopt;
    std::optional<mfpwin::user::DialogTemplate> parsed = mfpwin::user::ParseDialogTemplate(bytes.data(), bytes.size());
    if (!parsed) return std::nullopt;
    DialogView view;
    view.id = id;
    view.style = parsed->style;
    // WS_CAPTION covers two bits, so "page" needs both of them set; a child window without them is
    // a "panel" and any non-child is a "pop-up".
    view.kind = parsed->style & WS_CHILD ? ((parsed->style & WS_CAPTION) == WS_CAPTION ? "page" : "panel") : "pop-up";
    view.cx = parsed->cx;
    view.cy = parsed->cy;
    view.caption = parsed->title;
    view.fontName = parsed->fontName;
    view.pointSize = parsed->pointSize;
    // The raw template is kept so the platform can later create the dialog from it.
    view.bytes = bytes;
    for (const mfpwin::user::DialogItemTemplate &item : parsed->items) {
        ControlView control;
        control.id = item.id;
        control.className = ClassName(item.windowClass);
        control.kind = ControlKind(control.className, item.style);
        control.style = item.style;
        control.x = item.x;
        control.y = item.y;
        control.cx = item.cx;
        control.cy = item.cy;
        // A title given as an ordinal is taken as a bitmap identifier; otherwise its name becomes
        // the control's text.
        if (item.title.present && item.title.isOrdinal) {
            control.pictureId = item.title.ordinal;
        } else {
            control.text = item.title.name;
        }
        // Only creation data of exactly 6 bytes is read, as three signed 16-bit words for minimum,
        // maximum and divisor, and a range is kept only when the divisor is above zero: 0, 100, 1
        // gives "0-100".
        if (item.creationData.size() == 6) {
            int16_t words[3];
            std::memcpy(words, item.creationData.data(), sizeof words);
            if (words[2] > 0) control.bounds = Bounds{words[0], words[1], words[2]};
        }
        view.controls.push_back(control);
    }
    return view;
}

std::optional<BitmapView> ReadBitmap(HMODULE module, int id, const std::optional<WORD> &language)
{
    std::span<const uint8_t> bytes = FindBytes(module, RT_BITMAP, id, language);
    // Anything shorter than 40 bytes cannot hold the info header the fields below are read from.
    if (bytes.size() < 40) return std::nullopt;
    uint32_t headerSize, colours;
    int32_t width, height;
    uint16_t bits;
    std::memcpy(&headerSize, bytes.data(), 4);
    if (headerSize < 40) return std::nullopt;
    std::memcpy(&width, bytes.data() + 4, 4);
    std::memcpy(&height, bytes.data() + 8, 4);
    // The offsets follow the bitmap info header: width at 4, height at 8, bits per pixel at 14 and
    // colours used at 32.
    std::memcpy(&bits, bytes.data() + 14, 2);
    std::memcpy(&colours, bytes.data() + 32, 4);
    // A zero colour count with 8 or fewer bits means a full palette, so 8 bits give 256; deeper
    // bitmaps keep 0.
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    // A negative height marks a top-down bitmap, so its absolute value is stored.
    return BitmapView{id, width, height < 0 ? -height : height, bits, static_cast<int>(colours), bytes.size(), bytes};
}

std::vector<int> BitmapIds(HMODULE module)
{
    std::vector<int> ids;
    EnumResourceNamesA(
        module, RT_BITMAP,
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
            // Only integer identifiers are collected; named bitmaps are skipped, and returning
            // TRUE keeps the enumeration going.
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<int> *>(param)->push_back(
                    static_cast<int>(reinterpret_cast<uintptr_t>(name)));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

// A header line, the caption and the control count, then one tab-separated line per control
// showing "bitmap n" for pictures and the quoted text otherwise.
std::string DescribeDialog(const DialogView &dialog)
{
    std::string out = "dialog " + std::to_string(dialog.id) + ": " + dialog.kind + ", " + std::to_string(dialog.cx) +
                      " x " + std::to_string(dialog.cy) + " dialog units, font \"" + dialog.fontName + "\" " +
                      std::to_string(dialog.pointSize) + ", style " + Hex(dialog.style) + "\n";
    out += "caption: \"" + dialog.caption + "\"\n";
    out += "controls: " + std::to_string(dialog.controls.size()) + "\n";
    for (const ControlView &control : dialog.controls) {
        char position[64];
        std::snprintf(position, sizeof position, "%d,%d %dx%d", control.x, control.y, control.cx, control.cy);
        out += "  " + std::to_string(control.id) + "\t" + control.kind + "\t" + position + "\t";
        out += control.pictureId ? "bitmap " + std::to_string(control.pictureId) : "\"" + control.text + "\"";
        if (control.bounds) out += "\trange " + control.bounds->Text();
        out += "\n";
    }
    return out;
}

// The text member is always written, even for pictures, while bitmap and range appear only when
// present.
std::string DialogJson(const DialogView &dialog)
{
    mfpjson::JsonWriter out;
    out.BeginObject()
        .Member("dialog", dialog.id)
        .Member("kind", dialog.kind)
        .Member("width", dialog.cx)
        .Member("height", dialog.cy)
        .Member("caption", dialog.caption)
        .Member("font", dialog.fontName)
        .Member("pointSize", dialog.pointSize)
        .Key("style")
        .Unsigned(dialog.style)
        .Key("controls")
        .BeginArray();
    for (const ControlView &c : dialog.controls) {
        out.BeginObject()
            .Member("id", c.id)
            .Member("class", c.className)
            .Member("kind", c.kind)
            .Key("style")
            .Unsigned(c.style)
            .Member("x", c.x)
            .Member("y", c.y)
            .Member("width", c.cx)
            .Member("height", c.cy)
            .Member("text", c.text);
        if (c.pictureId) out.Member("bitmap", c.pictureId);
        if (c.bounds)
            out.Key("range")
                .BeginObject()
                .Member("minimum", c.bounds->minimum)
                .Member("maximum", c.bounds->maximum)
                .Member("divisor", c.bounds->divisor)
                .EndObject();
        out.EndObject();
    }
    return out.EndArray().EndObject().Text() + "\n";
}

std::string DescribeBitmap(const BitmapView &bitmap)
{
    std::string out = "bitmap " + std::to_string(bitmap.id) + ": " + std::to_string(bitmap.width) + " x " +
                      std::to_string(bitmap.height) + " pixels, " + std::to_string(bitmap.bitsPerPixel) +
                      " bits per pixel";
    // The colour count is left out when it is 0, as for bitmaps deeper than 8 bits with no count
    // given.
    if (bitmap.colours) out += ", " + std::to_string(bitmap.colours) + " colours";
    return out + ", " + std::to_string(bitmap.size) + " bytes\n";
}

// Unlike the text form, colours is always written, 0 included.
std::string BitmapJson(const BitmapView &bitmap)
{
    mfpjson::JsonWriter out;
    out.BeginObject()
        .Member("bitmap", bitmap.id)
        .Member("width", bitmap.width)
        .Member("height", bitmap.height)
        .Member("bitsPerPixel", bitmap.bitsPerPixel)
        .Member("colours", bitmap.colours)
        .Key("size")
        .Unsigned(bitmap.size);
    return out.EndObject().Text() + "\n";
}

}  // namespace mfpctl
