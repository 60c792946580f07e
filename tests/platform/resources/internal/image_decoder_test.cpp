// Pixels of bitmap and icon resources.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

#include "mfpwin.h"
#include "platform/resources/image_decoder.h"
#include "resource_test_support.h"

using mfpwin::DecodedImage;
using platformtest::ResourceFixturePath;

namespace {

using Rgba = std::array<uint8_t, 4>;

// Pixels take four bytes each, in rows of width pixels with no padding. y is widened to size_t
// before the multiply. For (44, 14) in a 45-wide strip the offset is (14 * 45 + 44) * 4 = 2696.
Rgba PixelAt(const DecodedImage &image, int x, int y)
{
    const uint8_t *p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class ImageResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA(ResourceFixturePath().c_str());
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override { FreeLibrary(module_); }

    // A missing resource records a failure and yields an empty span, so the test carries on and
    // the decoder receives zero bytes.
    std::span<const uint8_t> Resource(int id, LPCSTR type)
    {
        HRSRC resource = FindResourceA(module_, MAKEINTRESOURCEA(id), type);
        EXPECT_NE(resource, nullptr) << id;
        if (resource == nullptr) return {};
        return {static_cast<const uint8_t *>(LockResource(LoadResource(module_, resource))),
                SizeofResource(module_, resource)};
    }

    HMODULE module_ = nullptr;
};

TEST_F(ImageResources, StripsDecodeAtEveryDepth)
{
    // Three 15 x 15 frames, red, green and blue, each with a white top-left pixel.
    const Rgba white{255, 255, 255, 255}, red{255, 0, 0, 255}, green{0, 128, 0, 255}, blue{0, 0, 255, 255};
    // The same picture, stored at 4, 8 and 24 bits per pixel, must decode to identical RGBA.
    for (int id : {IDB_STRIP4, IDB_STRIP8, IDB_STRIP24}) {
        std::optional<DecodedImage> image = mfpwin::DecodeBitmap(Resource(id, RT_BITMAP));
        ASSERT_TRUE(image.has_value()) << id;
        EXPECT_EQ(image->width, 45) << id;
        EXPECT_EQ(image->height, 15) << id;
        EXPECT_EQ(PixelAt(*image, 0, 0), white) << id;
        EXPECT_EQ(PixelAt(*image, 1, 0), red) << id;
        EXPECT_EQ(PixelAt(*image, 0, 14), red) << id << ": bottom-up rows end at the top";
        // Column 15 is the first column of the second frame, so the white marker appears again
        // there.
        EXPECT_EQ(PixelAt(*image, 15, 0), white) << id;
        EXPECT_EQ(PixelAt(*image, 16, 1), green) << id;
        // Stored rows are padded to four bytes. At 4 bits, 45 pixels take 23 bytes, padded to 24;
        // at 8 bits they take 45, padded to 48; at 24 bits they take 135, padded to 136. Reading
        // padding as pixels would shift this one.
        EXPECT_EQ(PixelAt(*image, 44, 14), blue) << id << ": the last pixel before the row padding";
    }
}

TEST_F(ImageResources, IconChosenBySizeAndDecodedWithTransparency)
{
    std::span<const uint8_t> group = Resource(IDI_FIXTURE, RT_GROUP_ICON);
    // TRUE asks for an icon rather than a cursor. The one-argument form picks the default size,
    // and the Ex form picks the entry for 16 by 16.
    int standard = LookupIconIdFromDirectory(group.data(), TRUE);
    int small = LookupIconIdFromDirectoryEx(group.data(), TRUE, 16, 16, LR_DEFAULTCOLOR);
    ASSERT_NE(standard, 0);
    ASSERT_NE(small, 0);
    EXPECT_NE(standard, small);
    EXPECT_EQ(LookupIconIdFromDirectory(group.data(), FALSE), 0) << "an icon group is no cursor group";

    // Each chosen id must name an RT_ICON image of the size it was chosen for.
    for (auto [id, size] : {std::pair{standard, 32}, std::pair{small, 16}}) {
        std::optional<DecodedImage> icon = mfpwin::DecodeIcon(Resource(id, RT_ICON));
        ASSERT_TRUE(icon.has_value());
        EXPECT_EQ(icon->width, size);
        EXPECT_EQ(icon->height, size);
        EXPECT_EQ(PixelAt(*icon, 0, 0)[3], 0) << "transparent corner";
        EXPECT_EQ(PixelAt(*icon, 1, 0), (Rgba{255, 0, 0, 255}));
    }
}

// A small bitmap built in memory: 8-bit, top-down, with a short colour table.
std::vector<uint8_t> TopDownBitmap(int32_t height, uint32_t colorsUsed)
{
    // The buffer holds a 40-byte header, four bytes per colour, then two rows. Width 3 at one byte
    // per pixel is 3 bytes, padded to 4. For two colours that makes 40 + 8 + 8 = 56 bytes.
    std::vector<uint8_t> bytes(40 + colorsUsed * 4 + 4 * 2, 0);
    // The refusal test patches these fields at their offsets: 0 header size, 4 width, 8 height, 12
    // planes and bit depth, 16 compression, 32 colours used. A negative height marks top-down
    // rows.
    uint32_t header[] = {40, 3, static_cast<uint32_t>(height), 0x00080001, 0, 0, 0, 0, colorsUsed, 0};
    std::memcpy(bytes.data(), header, sizeof header);
    // Colour table entries are ordered blue, green, red, reserved, so offset 2 sets red: entry 0
    // gets 100 and entry 1 gets 101.
    for (uint32_t i = 0; i < colorsUsed; ++i) bytes[40 + i * 4 + 2] = static_cast<uint8_t>(100 + i);  // red
    size_t pixels = 40 + colorsUsed * 4;
    bytes[pixels + 0] = 1;  // top row: index 1, then an index beyond the table
    bytes[pixels + 1] = 200;
    bytes[pixels + 4] = 0;  // bottom row
    return bytes;
}

TEST(DecodeBitmap, TopDownRowsAndIndexesOutsideTheTable)
{
    // With height -2, the first row in memory is the top row, y 0.
    std::optional<DecodedImage> image = mfpwin::DecodeBitmap(TopDownBitmap(-2, 2));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(PixelAt(*image, 0, 0), (Rgba{101, 0, 0, 255}));
    EXPECT_EQ(PixelAt(*image, 1, 0), (Rgba{0, 0, 0, 255})) << "unknown index is black";
    EXPECT_EQ(PixelAt(*image, 0, 1), (Rgba{100, 0, 0, 255}));
}

TEST(DecodeBitmap, RefusesWhatItCannotReadSafely)
{
    std::vector<uint8_t> good = TopDownBitmap(-2, 2);
    struct Case {
        const char *what;
        size_t offset;
        uint32_t value;
    } cases[] = {
        {"header size", 0, 39},        {"zero width", 4, 0},          {"zero height", 8, 0},
        {"compressed", 16, 1},         {"huge width", 4, 0x7FFFFFFF}, {"too many colours", 32, 257},
        {"bit depth", 12, 0x00050001},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> bad = good;
        // Each case overwrites one little-endian 32-bit field in an otherwise valid copy.
        std::memcpy(&bad[c.offset], &c.value, 4);
        EXPECT_FALSE(mfpwin::DecodeBitmap(bad).has_value()) << c.what;
    }
    // Every prefix down to the empty one must be refused, even the one that lacks only the last
    // padding byte.
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(mfpwin::DecodeBitmap(std::span(good.data(), length)).has_value()) << length;
    }
    // The fixed seed keeps the 2000 single-byte changes the same on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> garbled = good;
        garbled[random() % garbled.size()] = static_cast<uint8_t>(random());
        std::optional<DecodedImage> image = mfpwin::DecodeBitmap(garbled);
        if (image) {
            // When garbled input still decodes, the pixel buffer must match the dimensions it
            // reports.
            EXPECT_EQ(image->rgba.size(), static_cast<size_t>(image->width) * image->height * 4);
        }
        // The icon decoder gets the same bytes and its result is ignored, so the only check is
        // that it returns.
        mfpwin::DecodeIcon(garbled);
    }
}

}  // namespace
