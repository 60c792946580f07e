/*
 * Assembles the list of every bitmap by appending five groups in a fixed order: page
 * illustrations, icons, option pictures, device previews and page previews. Most groups derive
 * subject, depth and variant from a running counter instead of listing them. Adding an identifier
 * inside such a range therefore shifts the variants of every entry after it.
 */
#include "catalogue.h"

namespace pradek {

namespace {

Subject Cycle(int n)
{
    // Rotates through four subjects, so n = 5 gives Tray.
    static const Subject kOrder[] = {Subject::Paper, Subject::Tray, Subject::Finisher, Subject::Device};
    return kOrder[n % 4];
}

// Page illustrations: orientation, previews, finishing, effects.
void AddPageIllustrations(std::vector<BitmapEntry> &out)
{
    const BitmapEntry kPictures[] = {
        {101, 48, 48, 8, Subject::Paper, 1},     {102, 106, 150, 8, Subject::Device, 2},
        {103, 134, 177, 24, Subject::Device, 7}, {104, 120, 160, 8, Subject::Tray, 3},
        {105, 32, 32, 4, Subject::Finisher, 0},  {106, 48, 44, 8, Subject::Paper, 4},
        {107, 32, 32, 4, Subject::Paper, 5},     {108, 32, 32, 4, Subject::Paper, 6},
        {109, 48, 48, 8, Subject::Paper, 7},     {110, 65, 84, 8, Subject::Paper, 8},
        {111, 96, 128, 8, Subject::Device, 1},   {113, 64, 64, 8, Subject::Tray, 1},
        {114, 80, 100, 8, Subject::Finisher, 1}, {115, 100, 134, 8, Subject::Device, 3},
        {116, 120, 160, 24, Subject::Device, 4}, {117, 134, 177, 24, Subject::Device, 5},
    };
    out.insert(out.end(), std::begin(kPictures), std::end(kPictures));
}

// Icons (32 x 32, sixteen colours) and a few larger pictures.
void AddIcons(std::vector<BitmapEntry> &out)
{
    int n = 0;
    // n runs on across all three loops. The icons from 137 continue the rotation begun at 129, and
    // the larger pictures start at n = 48, which is Paper.
    for (int id : {129, 130}) out.push_back({id, 32, 32, 4, Cycle(n), n}), ++n;
    for (int id = 137; id <= 182; ++id) out.push_back({id, 32, 32, 4, Cycle(n), n}), ++n;
    const int kLarger[][2] = {{64, 64}, {96, 72}, {128, 96}, {160, 100}, {200, 120}, {247, 137}, {120, 90}, {180, 110}};
    int id = 183;
    for (const auto &size : kLarger) out.push_back({id++, size[0], size[1], 8, Cycle(n), n}), ++n;
}

// Option pictures, all 129 pixels wide.
void AddOptionPictures(std::vector<BitmapEntry> &out)
{
    const int kHeights[] = {137, 146, 155, 164, 173};
    const Subject kSubjects[] = {Subject::Tray, Subject::Tray, Subject::Finisher, Subject::Finisher, Subject::Device};
    for (int i = 0; i < 5; ++i) out.push_back({213 + i, 129, kHeights[i], 24, kSubjects[i], i});
}

// Device and option previews: the family's devices with their drawers and finishers, mostly
// 120-140 pixels wide and 120-180 high; the first is a small colour swatch and the second the
// large overview.
void AddPreviews(std::vector<BitmapEntry> &out)
{
    int k = 0;
    auto add = [&](int id) {
        // k counts calls across both ranges, so 20000 is the swatch and 20001 the overview.
        if (k == 0) {
            out.push_back({id, 10, 10, 8, Subject::Swatch, 0});
        } else if (k == 1) {
            out.push_back({id, 313, 239, 24, Subject::Device, 6});
        } else {
            // (k * 7) % 21 is only 0, 7 or 14, so widths are 120, 127 or 134. For example, k = 2
            // gives a 134 x 142 Finisher at 8 bits, and every fifth k is 24-bit.
            int width = 120 + (k * 7) % 21, height = 120 + (k * 11) % 61;
            Subject subject = k % 3 == 0 ? Subject::Device : (k % 3 == 1 ? Subject::Tray : Subject::Finisher);
            out.push_back({id, width, height, k % 5 == 0 ? 24 : 8, subject, k});
        }
        ++k;
    };
    for (int id = 20000; id <= 20468; ++id) add(id);
    // 20469 is skipped, yet k continues, so 20470 takes the next variant.
    for (int id = 20470; id <= 20498; ++id) add(id);
    out.push_back({20510, 26, 238, 8, Subject::Finisher, 2});
    out.push_back({20511, 75, 118, 8, Subject::Tray, 2});
}

// Previews of the printed page, from 76 x 122 to 164 x 177.
void AddPagePreviews(std::vector<BitmapEntry> &out)
{
    // Sizes grow linearly with truncating division; i = 6 gives 120 x 149.
    for (int i = 0; i <= 12; ++i) out.push_back({20526 + i, 76 + i * 88 / 12, 122 + i * 55 / 12, 8, Subject::Paper, i});
}

}  // namespace

std::vector<BitmapEntry> BitmapCatalogue()
{
    std::vector<BitmapEntry> all;
    AddPageIllustrations(all);
    AddIcons(all);
    AddOptionPictures(all);
    AddPreviews(all);
    AddPagePreviews(all);
    return all;
}

}  // namespace pradek
