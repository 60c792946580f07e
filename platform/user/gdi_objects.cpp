/*
 * Keeps every drawing object the dialogs use in one process-wide table keyed by handle values and
 * guarded by one mutex. Fonts, bitmaps and icons hold their data through shared pointers, so
 * FontOf and PictureOf can hand it out and it stays alive after its entry is erased. Stock fonts,
 * brushes, icons and cursors, dialog fonts and icons loaded from resources are created once,
 * cached in side maps and marked stock so DeleteObject keeps them. Bitmaps are the only entries
 * DeleteObject removes.
 */
#include "user/gdi_objects.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <span>

#include "mfpwin/kernel.h"
#include "mfpwin/resources.h"
#include "resources/image_decoder.h"
#include "common/c_boundary.h"
#include "mfpwin/process.h"
#include "user/window_table.h"

namespace mfpwin::user {
namespace {

enum class ObjectKind { Font, Bitmap, Icon, Cursor, Brush };

struct GdiObject {
    ObjectKind kind;
    bool stock = false;  // stock and shared objects survive DeleteObject/DestroyIcon
    std::shared_ptr<const FontObject> font;
    std::shared_ptr<const Picture> picture;
};

struct GdiTable {
    std::mutex mutex;
    std::map<UINT_PTR, GdiObject> objects;
    // Handles are never reused: the first is 0x20010, the next 0x20014, and so on in steps of 4.
    UINT_PTR nextHandle = 0x20010;
    std::map<int, UINT_PTR> stock;                                // stock object id -> handle
    std::map<std::pair<std::string, int>, UINT_PTR> dialogFonts;  // face and size -> handle
    // Icons loaded from resources, one handle per module and NameKey of the resource name.
    std::map<std::pair<HINSTANCE, std::string>, UINT_PTR> sharedIcons;
};

GdiTable &Table()
{
    // Created on first use and never destroyed, so calls made while static objects are being torn
    // down still find the table.
    static GdiTable *table = new GdiTable;
    return *table;
}

UINT_PTR AddLocked(GdiTable &table, GdiObject object)
{
    UINT_PTR handle = table.nextHandle;
    table.nextHandle += 4;
    table.objects.emplace(handle, std::move(object));
    return handle;
}

const GdiObject *FindLocked(GdiTable &table, HGDIOBJ handle)
{
    // Caller holds table.mutex; the pointer into the map is used only while it stays held.
    auto found = table.objects.find(reinterpret_cast<UINT_PTR>(handle));
    return found == table.objects.end() ? nullptr : &found->second;
}

std::string NameKey(LPCSTR name)
{
    // String names are kept as written; an integer id such as 5 becomes the key "#5".
    if (!IS_INTRESOURCE(name)) return std::string(name);
    return std::string("#").append(std::to_string(reinterpret_cast<ULONG_PTR>(name)));
}

std::span<const uint8_t> ResourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type)
{
    HRSRC resource = FindResourceA(instance, name, type);
    if (resource == nullptr) return {};
    const void *bytes = LockResource(LoadResource(instance, resource));
    if (bytes == nullptr) return {};
    return {static_cast<const uint8_t *>(bytes), SizeofResource(instance, resource)};
}

Picture ToPicture(const DecodedImage &image)
{
    Picture picture;
    picture.width = image.width;
    picture.height = image.height;
    // The product is taken in size_t so that large images do not overflow int.
    picture.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint8_t *rgba = &image.rgba[i * 4];
        // Source bytes are R, G, B, A, so {0x10, 0x20, 0x30, 0xFF} becomes 0xFF102030.
        picture.pixels[i] = (uint32_t{rgba[3]} << 24) | (uint32_t{rgba[0]} << 16) | (uint32_t{rgba[1]} << 8) | rgba[2];
    }
    return picture;
}

std::optional<Picture> LoadIconPicture(HINSTANCE instance, LPCSTR name)
{
    std::span<const uint8_t> directory = ResourceBytes(instance, name, RT_GROUP_ICON);
    if (directory.empty()) return std::nullopt;
    // The group resource is only a directory: LookupIconIdFromDirectory picks one icon's id from
    // it (TRUE asks for an icon, not a cursor), and 0 means none fits.
    int iconId = LookupIconIdFromDirectory(directory.data(), TRUE);
    if (iconId == 0) return std::nullopt;
    std::span<const uint8_t> icon = ResourceBytes(instance, MAKEINTRESOURCEA(iconId), RT_ICON);
    std::optional<DecodedImage> decoded = DecodeIcon(icon);
    if (!decoded) return std::nullopt;
    return ToPicture(*decoded);
}

HANDLE StockHandle(int id, ObjectKind kind)
{
    GdiTable &table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.stock.find(id);
    // One handle per id for the life of the process; later calls return the cached one.
    if (found != table.stock.end()) return reinterpret_cast<HANDLE>(found->second);
    GdiObject object{kind, true, nullptr, nullptr};
    // Only fonts get data: DEFAULT_GUI_FONT is MS Shell Dlg at 8 points and any other font id is
    // System at 8. Brushes, icons and cursors made here carry neither font nor picture.
    if (kind == ObjectKind::Font)
        object.font = std::make_shared<FontObject>(FontObject{id == DEFAULT_GUI_FONT ? "MS Shell Dlg" : "System", 8});
    UINT_PTR handle = AddLocked(table, std::move(object));
    table.stock[id] = handle;
    return reinterpret_cast<HANDLE>(handle);
}

thread_local HCURSOR currentCursor = nullptr;

}  // namespace

HFONT DialogFont(const std::string &faceName, int pointSize)
{
    GdiTable &table = Table();
    std::lock_guard lock(table.mutex);
    auto key = std::make_pair(faceName, pointSize);
    auto found = table.dialogFonts.find(key);
    // Every dialog asking for the same face and size shares one handle, marked stock so that
    // DeleteObject leaves it for the others.
    if (found != table.dialogFonts.end()) return reinterpret_cast<HFONT>(found->second);
    UINT_PTR handle =
        AddLocked(table, GdiObject{ObjectKind::Font, true,
                                   std::make_shared<FontObject>(FontObject{faceName, pointSize}), nullptr});
    table.dialogFonts[key] = handle;
    return reinterpret_cast<HFONT>(handle);
}

std::shared_ptr<const FontObject> FontOf(HFONT font)
{
    GdiTable &table = Table();
    std::lock_guard lock(table.mutex);
    const GdiObject *object = FindLocked(table, font);
    // The shared_ptr is copied under the lock, so the font stays valid for the caller even if the
    // entry is erased later; the result is nullptr for unknown handles and for objects without a
    // font.
    return object ? object->font : nullptr;
}

std::shared_ptr<const Picture> PictureOf(HGDIOBJ bitmapOrIcon)
{
    GdiTable &table = Table();
    std::lock_guard lock(table.mutex);
    const GdiObject *object = FindLocked(table, bitmapOrIcon);
    return object ? object->picture : nullptr;
}

HBITMAP AddBitmap(Picture picture)
{
    GdiTable &table = Table();
    std::lock_guard lock(table.mutex);
    // Entered as not stock, so these count in GetGuiResources and DeleteObject removes them.
    return reinterpret_cast<HBITMAP>(
        AddLocked(table, GdiObject{ObjectKind::Bitmap, false, nullptr, std::make_shared<Picture>(std::move(picture))}));
}

}  // namespace mfpwin::user

using namespace mfpwin;
using namespace mfpwin::user;

MFPAPI HGDIOBJ GetStockObject(int object)
{
    return mfpcommon::CallAtBoundary<HGDIOBJ>(nullptr, [&]() -> HGDIOBJ {
        switch (object) {
        case DEFAULT_GUI_FONT:
        case SYSTEM_FONT: return StockHandle(object, ObjectKind::Font);
        case WHITE_BRUSH:
        case BLACK_BRUSH: return StockHandle(object, ObjectKind::Brush);
        default: return nullptr;
        }
    });
}

MFPAPI BOOL DeleteObject(HGDIOBJ object)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        GdiTable &table = Table();
        std::lock_guard lock(table.mutex);
        auto found = table.objects.find(reinterpret_cast<UINT_PTR>(object));
        if (found == table.objects.end()) return FALSE;
        // Stock entries stay and still report TRUE, so other users of a shared font or icon keep a
        // valid handle.
        if (!found->second.stock) table.objects.erase(found);
        return TRUE;
    });
}

MFPAPI DWORD GetGuiResources(HANDLE process, DWORD flags)
{
    return mfpcommon::CallAtBoundary<DWORD>(0, [&]() -> DWORD {
        if (process != GetCurrentProcess() || (flags != GR_GDIOBJECTS && flags != GR_USEROBJECTS)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // USER objects are the window records; GDI objects are the table entries not marked stock,
        // that is, bitmaps.
        if (flags == GR_USEROBJECTS) return static_cast<DWORD>(AllWindowRecords().size());
        GdiTable &table = Table();
        std::lock_guard lock(table.mutex);
        return static_cast<DWORD>(std::count_if(table.objects.begin(), table.objects.end(),
                                                [](const auto &entry) { return !entry.second.stock; }));
    });
}

MFPAPI int GetObjectA(HGDIOBJ object, int size, LPVOID buffer)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        std::shared_ptr<const Picture> picture = PictureOf(object);
        if (!picture) return 0;
        // Only handles with pixels answer; a null buffer asks for the size needed.
        if (buffer == nullptr) return sizeof(BITMAP);
        if (size < static_cast<int>(sizeof(BITMAP))) return 0;
        // Rows are width * 4 bytes, one plane of 32 bits per pixel, and no pixel pointer is handed
        // out.
        BITMAP bitmap{0, picture->width, picture->height, picture->width * 4, 1, 32, nullptr};
        *static_cast<BITMAP *>(buffer) = bitmap;
        return sizeof(BITMAP);
    });
}

MFPAPI HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void *bits)
{
    return mfpcommon::CallAtBoundary<HBITMAP>(nullptr, [&]() -> HBITMAP {
        // 32-bit rows as the platform stores them: blue, green, red, alpha bytes per pixel.
        if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 32 || width > 0x8000 || height > 0x8000) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        Picture picture;
        picture.width = width;
        picture.height = height;
        picture.pixels.assign(static_cast<size_t>(width) * height, 0);
        if (bits != nullptr) {
            const auto *bytes = static_cast<const uint8_t *>(bits);
            // bits must hold width * height * 4 bytes; each pixel's B, G, R, A bytes become
            // 0xAARRGGBB, so {0x30, 0x20, 0x10, 0xFF} gives 0xFF102030.
            for (size_t i = 0; i < picture.pixels.size(); ++i)
                picture.pixels[i] = (uint32_t{bytes[i * 4 + 3]} << 24) | (uint32_t{bytes[i * 4 + 2]} << 16) |
                                    (uint32_t{bytes[i * 4 + 1]} << 8) | bytes[i * 4];
        }
        return AddBitmap(std::move(picture));
    });
}

MFPAPI HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name)
{
    return mfpcommon::CallAtBoundary<HBITMAP>(nullptr, [&]() -> HBITMAP {
        std::optional<DecodedImage> decoded = DecodeBitmap(ResourceBytes(instance, name, RT_BITMAP));
        if (!decoded) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        return AddBitmap(ToPicture(*decoded));
    });
}

MFPAPI HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    return mfpcommon::CallAtBoundary<HICON>(nullptr, [&]() -> HICON {
        // A system icon (null instance, integer id) gets a stock handle keyed 0x10000 + id, apart
        // from stock objects and cursors. It has no pixels, so PictureOf returns nullptr for it.
        if (instance == nullptr && IS_INTRESOURCE(name))
            return reinterpret_cast<HICON>(
                StockHandle(0x10000 + static_cast<int>(reinterpret_cast<ULONG_PTR>(name)), ObjectKind::Icon));
        GdiTable &table = Table();
        auto key = std::make_pair(instance, NameKey(name));
        {
            // The lock is held only for the cache look-up and again for the insert, not while the
            // resource is found and decoded.
            std::lock_guard lock(table.mutex);
            auto found = table.sharedIcons.find(key);
            if (found != table.sharedIcons.end()) return reinterpret_cast<HICON>(found->second);
        }
        std::optional<Picture> picture = LoadIconPicture(instance, name);
        if (!picture) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        std::lock_guard lock(table.mutex);
        UINT_PTR handle = AddLocked(
            table, GdiObject{ObjectKind::Icon, true, nullptr, std::make_shared<Picture>(std::move(*picture))});
        // Marked stock because later LoadIconA calls return this same handle.
        table.sharedIcons[key] = handle;
        return reinterpret_cast<HICON>(handle);
    });
}

MFPAPI BOOL DestroyIcon(HICON icon)
{
    // Nothing is freed: it reports TRUE for any handle with pixels, bitmaps included, and FALSE
    // for system icons and unknown handles.
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL { return PictureOf(icon) != nullptr; });
}

MFPAPI HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    return mfpcommon::CallAtBoundary<HCURSOR>(nullptr, [&]() -> HCURSOR {
        // Only the system's cursors exist; the libraries carry none of their own.
        static const ULONG_PTR systemCursors[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                                  32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};
        ULONG_PTR id = reinterpret_cast<ULONG_PTR>(name);
        // Only a null instance with one of the listed integer ids is accepted; each id maps to its
        // own stock handle keyed 0x20000 + id.
        bool known = instance == nullptr && IS_INTRESOURCE(name) &&
                     std::find(std::begin(systemCursors), std::end(systemCursors), id) != std::end(systemCursors);
        if (!known) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        return reinterpret_cast<HCURSOR>(StockHandle(0x20000 + static_cast<int>(id), ObjectKind::Cursor));
    });
}

MFPAPI HCURSOR SetCursor(HCURSOR cursor)
{
    return mfpcommon::CallAtBoundary<HCURSOR>(nullptr, [&]() -> HCURSOR {
        HCURSOR previous = currentCursor;
        currentCursor = cursor;
        return previous;
    });
}

MFPAPI HCURSOR GetCursor(void)
{
    return mfpcommon::CallAtBoundary<HCURSOR>(nullptr, [&]() -> HCURSOR { return currentCursor; });
}

MFPAPI HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT)
{
    return mfpcommon::CallAtBoundary<HANDLE>(nullptr, [&]() -> HANDLE {
        // Size and load flags are ignored; each type defers to the matching loader, which sets its
        // own error.
        switch (type) {
        case IMAGE_BITMAP: return LoadBitmapA(instance, name);
        case IMAGE_ICON: return LoadIconA(instance, name);
        case IMAGE_CURSOR: return LoadCursorA(instance, name);
        default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
        }
    });
}
