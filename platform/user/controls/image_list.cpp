/*
 * Keeps image lists in one process-wide table keyed by handle values it issues, and cuts bitmaps
 * into equally sized images stored as pixel arrays. Create registers a new list under a fresh
 * handle. Every other entry point finds the list through ImageListOf, which holds the table's
 * mutex only for the lookup and hands back a shared pointer. Add and AddMasked both go through
 * AddStrip and differ only in the test that marks a pixel transparent. Destroy removes the table
 * entry, but callers still holding a shared pointer keep the object alive.
 */
#include "user/controls/image_list.h"

#include <map>
#include <mutex>

#include "user/gdi_objects.h"
#include "common/c_boundary.h"

namespace mfpwin::user {
namespace {

// Maps handle values to lists. The mutex guards the map and nextHandle, not the contents of each
// list.
struct ImageListTable {
    std::mutex mutex;
    std::map<UINT_PTR, std::shared_ptr<ImageListObject>> lists;
    // Grows by 4 for each list created and is never rewound, so a destroyed list's handle is not
    // issued again.
    UINT_PTR nextHandle = 0x30010;
};

ImageListTable &Table()
{
    // Allocated once on first use and never freed, so the table stays usable even during static
    // destruction.
    static ImageListTable *table = new ImageListTable;
    return *table;
}

constexpr uint32_t kRgbMask = 0x00FFFFFF;

uint32_t PixelFromColour(COLORREF colour)
{
    // COLORREF keeps red in its low byte, so this repacks the colour as 0x00RRGGBB to match the
    // stored pixels; RGB(255, 0, 128) becomes 0x00FF0080.
    return (uint32_t{GetRValue(colour)} << 16) | (uint32_t{GetGValue(colour)} << 8) | GetBValue(colour);
}

// Cuts the bitmap into images of the list's size, left to right; transparent(x, y) tells which
// pixels the mask removes. Returns the index of the first image added, or -1.
template <typename TransparentAt> int AddStrip(HIMAGELIST handle, HBITMAP image, TransparentAt transparent)
{
    std::shared_ptr<ImageListObject> list = ImageListOf(handle);
    std::shared_ptr<const Picture> picture = PictureOf(image);
    // A bitmap narrower than one image adds nothing, so count is at least 1 below. Columns past
    // the last whole image are dropped: a 100-pixel strip with cx 16 gives 6 images and loses 4
    // columns.
    if (!list || !picture || picture->width < list->cx) return -1;
    int count = picture->width / list->cx;
    int first = static_cast<int>(list->images.size());
    for (int n = 0; n < count; ++n) {
        std::vector<uint32_t> pixels(static_cast<size_t>(list->cx) * list->cy, 0);
        // Rows beyond the bitmap's height stay 0, and bitmap rows beyond cy are ignored.
        for (int y = 0; y < std::min(list->cy, picture->height); ++y)
            for (int x = 0; x < list->cx; ++x) {
                int sourceX = n * list->cx + x;
                uint32_t pixel = picture->pixels[static_cast<size_t>(y) * picture->width + sourceX];
                // The transparency test runs only for lists created with ILC_MASK. A masked pixel
                // keeps its colour but loses its alpha byte.
                bool masked = (list->flags & ILC_MASK) && transparent(sourceX, y, pixel);
                pixels[static_cast<size_t>(y) * list->cx + x] = masked ? (pixel & kRgbMask) : pixel;
            }
        list->images.push_back(std::move(pixels));
    }
    return first;
}

}  // namespace

std::shared_ptr<ImageListObject> ImageListOf(HIMAGELIST list)
{
    ImageListTable &table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.lists.find(reinterpret_cast<UINT_PTR>(list));
    // Returns a shared owner, so the list outlives a Destroy that happens while the caller still
    // uses it. An unknown handle gives nullptr.
    return found == table.lists.end() ? nullptr : found->second;
}

}  // namespace mfpwin::user

using namespace mfpwin::user;

// The last two arguments are ignored. Each side must be 1 to 0x4000; otherwise nullptr is returned
// and nothing is registered.
MFPAPI HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    return mfpcommon::CallAtBoundary<HIMAGELIST>(nullptr, [&]() -> HIMAGELIST {
        if (cx <= 0 || cy <= 0 || cx > 0x4000 || cy > 0x4000) return nullptr;
        auto list = std::make_shared<ImageListObject>();
        list->cx = cx;
        list->cy = cy;
        list->flags = flags;
        ImageListTable &table = Table();
        std::lock_guard lock(table.mutex);
        UINT_PTR handle = table.nextHandle;
        table.nextHandle += 4;
        table.lists.emplace(handle, std::move(list));
        return reinterpret_cast<HIMAGELIST>(handle);
    });
}

MFPAPI BOOL ImageList_Destroy(HIMAGELIST list)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        ImageListTable &table = Table();
        std::lock_guard lock(table.mutex);
        // TRUE only if the handle was in the table, so a second destroy of the same handle gives
        // FALSE.
        return table.lists.erase(reinterpret_cast<UINT_PTR>(list)) > 0;
    });
}

MFPAPI int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        std::shared_ptr<const Picture> maskPicture = mask ? PictureOf(mask) : nullptr;
        // Mask coordinates are strip coordinates, so the mask lines up with the whole bitmap
        // rather than with each image. With no mask, or outside it, pixels stay opaque.
        return AddStrip(list, image, [&](int x, int y, uint32_t) {
            // A set (non-black) mask pixel marks a transparent image pixel.
            if (!maskPicture || x >= maskPicture->width || y >= maskPicture->height) return false;
            return (maskPicture->pixels[static_cast<size_t>(y) * maskPicture->width + x] & kRgbMask) != 0;
        });
    });
}

MFPAPI int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        uint32_t key = PixelFromColour(maskColour);
        // Only the RGB part is compared, so the key matches whatever the pixel's alpha byte holds.
        return AddStrip(list, image, [&](int, int, uint32_t pixel) { return (pixel & kRgbMask) == key; });
    });
}

MFPAPI int ImageList_GetImageCount(HIMAGELIST list)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        std::shared_ptr<ImageListObject> object = ImageListOf(list);
        return object ? static_cast<int>(object->images.size()) : 0;
    });
}

MFPAPI BOOL ImageList_GetIconSize(HIMAGELIST list, int *cx, int *cy)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        std::shared_ptr<ImageListObject> object = ImageListOf(list);
        if (!object || cx == nullptr || cy == nullptr) return FALSE;
        *cx = object->cx;
        *cy = object->cy;
        return TRUE;
    });
}

MFPAPI BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        std::shared_ptr<ImageListObject> object = ImageListOf(list);
        if (!object) return FALSE;
        // Index -1 empties the list. Removing one image moves every later image down one index.
        if (index == -1) {
            object->images.clear();
            return TRUE;
        }
        if (index < 0 || index >= static_cast<int>(object->images.size())) return FALSE;
        object->images.erase(object->images.begin() + index);
        return TRUE;
    });
}

MFPAPI BOOL MfpImageList_GetPixels(HIMAGELIST list, int index, DWORD *pixels, int count)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        std::shared_ptr<ImageListObject> object = ImageListOf(list);
        if (!object || index < 0 || index >= static_cast<int>(object->images.size()) || pixels == nullptr) return FALSE;
        const std::vector<uint32_t> &image = object->images[index];
        // The buffer must hold cx * cy values. Exactly that many are copied, in row order.
        if (count < static_cast<int>(image.size())) return FALSE;
        std::copy(image.begin(), image.end(), pixels);
        return TRUE;
    });
}
