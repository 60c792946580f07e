// Pradek's bitmaps: counts, sizes and colour depths by group, each readable as a picture.
#include <cstring>
#include <optional>
#include <utility>

#include "platform/resources/image_decoder.h"
#include "pradek_library.h"

namespace pradektest {
namespace {

struct Header {
    // Height is always stored positive here; bitsPerPixel is the header's bit count.
    int width, height, bitsPerPixel;
};

// Reads the 40-byte bitmap info header that starts a bitmap resource: width at offset 4, height at
// 8, bit count at 14. A negative height, which marks top-down rows, is made positive, so -32 reads
// as 32. Shorter data gives nullopt.
std::optional<Header> ReadHeader(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 40) return std::nullopt;
    int32_t width, height;
    uint16_t bits;
    std::memcpy(&width, bytes.data() + 4, 4);
    std::memcpy(&height, bytes.data() + 8, 4);
    std::memcpy(&bits, bytes.data() + 14, 2);
    return Header{width, height < 0 ? -height : height, bits};
}

TEST_F(PradekTest, BitmapSizesAndDepthsByGroup)
{
    // Each group's id text is expanded by Ids; min and max bound every bitmap, while smallest and
    // largest are sizes that must each occur at least once, and they need not hold both extremes,
    // as 26x238 in 20510-20511 shows.
    const struct {
        const char *ids;
        size_t count;
        std::pair<int, int> smallest, largest;  // width x height of the smallest and largest
        int minWidth, maxWidth, minHeight, maxHeight;
    } kGroups[] = {
        {"101-111, 113-117", 16, {32, 32}, {134, 177}, 32, 134, 32, 177},
        {"129-130, 137-190", 56, {32, 32}, {247, 137}, 32, 247, 32, 137},
        {"213-217", 5, {129, 137}, {129, 173}, 129, 129, 137, 173},
        {"20000-20468, 20470-20498", 498, {10, 10}, {313, 239}, 10, 313, 10, 239},
        {"20510-20511", 2, {26, 238}, {75, 118}, 26, 75, 118, 238},
        {"20526-20538", 13, {76, 122}, {164, 177}, 76, 164, 122, 177},
    };
    for (const auto &group : kGroups) {
        std::set<int> ids = Ids(group.ids);
        // Checks that the id text expands to the expected number of resources before the sizes are
        // judged.
        ASSERT_EQ(ids.size(), group.count) << group.ids;
        bool smallestSeen = false, largestSeen = false;
        for (int id : ids) {
            std::span<const uint8_t> bytes = ResourceBytes(module_, RT_BITMAP, id, 0x0409);
            std::optional<Header> header = ReadHeader(bytes);
            ASSERT_TRUE(header) << id;
            // Only 4, 8 and 24 bits per pixel occur.
            EXPECT_TRUE(header->bitsPerPixel == 4 || header->bitsPerPixel == 8 || header->bitsPerPixel == 24) << id;
            EXPECT_TRUE(header->width >= group.minWidth && header->width <= group.maxWidth &&
                        header->height >= group.minHeight && header->height <= group.maxHeight)
                << id << ": " << header->width << "x" << header->height;
            std::pair<int, int> size{header->width, header->height};
            // Or-ing across the whole group means one matching bitmap is enough for each pair.
            smallestSeen |= size == group.smallest;
            largestSeen |= size == group.largest;
            std::optional<mfpwin::DecodedImage> image = mfpwin::DecodeBitmap(bytes);
            ASSERT_TRUE(image) << id;
            // The decoder must accept every bitmap; only its width is compared with the header.
            EXPECT_EQ(image->width, header->width) << id;
        }
        EXPECT_TRUE(smallestSeen && largestSeen) << group.ids;
    }
}

// The icons are 32 x 32 but for a few larger pictures; most previews are 120-140 pixels wide and
// 120-180 high.
TEST_F(PradekTest, IconsAndPreviewsHaveTheirUsualSize)
{
    int icons = 0;
    for (int id : Ids("129-130, 137-190")) {
        std::optional<Header> header = ReadHeader(ResourceBytes(module_, RT_BITMAP, id, 0x0409));
        ASSERT_TRUE(header) << id;
        // Each comparison converts to 0 or 1, so this counts the 32x32 bitmaps.
        icons += header->width == 32 && header->height == 32;
    }
    // 48 of the 56 bitmaps in the group are 32x32.
    EXPECT_EQ(icons, 48);

    int usual = 0;
    std::set<int> previews = Ids("20000-20468, 20470-20498");
    for (int id : previews) {
        std::optional<Header> header = ReadHeader(ResourceBytes(module_, RT_BITMAP, id, 0x0409));
        ASSERT_TRUE(header) << id;
        usual += header->width >= 120 && header->width <= 140 && header->height >= 120 && header->height <= 180;
    }
    // Integer form of "at least 90%": with 498 previews it needs usual * 10 >= 4482, so at least
    // 449 usual sizes.
    EXPECT_GE(usual * 10, static_cast<int>(previews.size()) * 9);
}

}  // namespace
}  // namespace pradektest
