// mfpctl res show and res render on Pradek: what a person reads about a template or a bitmap,
// the PNG files drawn from them, and the command's exit codes.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pradek_library.h"
#include "tool_run.h"

namespace pradektest {
namespace {

struct PngSize {
    uint32_t width = 0, height = 0;
};

// Width and height from a PNG file's header chunk; zero when the file is no PNG.
PngSize ReadPngSize(const std::filesystem::path &path)
{
    // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type
    // at offset 12. IHDR's data begins at 16 with width and then height, each 4 bytes big-endian.
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char *>(header), sizeof header);
    const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The stream fails when fewer than 24 bytes could be read, which also covers a missing file,
    // so all three rejections give the zero size.
    if (!file || std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return {};
    // For bytes 00 00 01 39 at the given offset this yields 0x139 = 313.
    auto bigEndian = [&](int at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 |
               header[at + 3];
    };
    return {bigEndian(16), bigEndian(20)};
}

mfptest::ToolRun Res(std::vector<std::string> args)
{
    // args is taken by value, so prefixing the subcommand does not touch the caller's vector.
    args.insert(args.begin(), "res");
    return mfptest::RunMfpctl(args);
}

TEST(PradekMfpctl, ShowsTemplatesAndBitmaps)
{
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } kCases[] = {
        {{"show", PradekPath(), "--dialog", "122"},
         "dialog 122: pop-up, 230 x 130 dialog units, font \"MS Shell Dlg\" 8"},
        {{"show", PradekPath(), "--dialog", "122"}, "caption: \"Primary Tab Dialog\"\ncontrols: 13\n"},
        {{"show", PradekPath(), "--dialog", "122"}, "  1352\ttext field\t82,27 36x12\t\"\"\trange 10.0-20.0\n"},
        {{"show", PradekPath(), "--dialog", "101"}, "  1011\tpicture\t190,140 48x48\tbitmap 101\n"},
        {{"show", PradekPath(), "--dialog", "164"}, "dialog 164: panel,"},
        {{"show", PradekPath(), "--dialog", "167", "--json"}, R"("class": "ScrollBar", "kind": "slider",)"},
        {{"show", PradekPath(), "--dialog", "167", "--json"},
         R"("range": {"minimum": -4, "maximum": 4, "divisor": 1})"},
        {{"show", PradekPath(), "--bitmap", "20511"}, "bitmap 20511: 75 x 118 pixels, 8 bits per pixel, 256 colours,"},
        {{"show", PradekPath(), "--bitmap", "105", "--json"},
         R"({"bitmap": 105, "width": 32, "height": 32, "bitsPerPixel": 4, "colours": 16,)"},
    };
    // Several cases repeat one command and each checks a different substring of its output, so the
    // checks do not depend on the order of the lines.
    for (const auto &c : kCases) {
        mfptest::ToolRun run = Res(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
}

TEST(PradekMfpctl, RendersPngFiles)
{
    mfptest::TempRoot root;
    // Dialog units become pixels as the platform lays out MS Shell Dlg 8 (6 x 13 pixel base
    // units); a frame of 3 pixels goes round the dialog and a pop-up has a 22-pixel title bar.
    const struct {
        std::vector<std::string> selection;
        // Dialog 122 is 230 * 6 / 4 + 6 = 351 wide and 130 * 13 / 8 = 211 (truncated) + 6 + 22 =
        // 239 high; dialog 101 gets no title-bar term. The sheet of all bitmaps is 1920 wide and
        // 30 rows of 110 high, since 590 / 20 rounds up to 30.
        PngSize size;
    } kCases[] = {
        {{"--dialog", "101"}, {252 * 6 / 4 + 6, 218 * 13 / 8 + 6}},
        {{"--dialog", "122"}, {230 * 6 / 4 + 6, 130 * 13 / 8 + 6 + 22}},
        {{"--bitmap", "20511"}, {75, 118}},
        {{"--bitmap", "20001"}, {313, 239}},
        {{"--bitmaps"}, {20 * 96, 30 * (96 + 14)}},  // 590 bitmaps, 20 to a row
    };
    for (const auto &c : kCases) {
        // Every case writes the same file and it is removed afterwards, so a case whose render
        // writes nothing cannot pass on the previous case's picture.
        std::filesystem::path png = root.Path() / "out.png";
        std::vector<std::string> args{"render", PradekPath(), "--png", png.string()};
        args.insert(args.end(), c.selection.begin(), c.selection.end());
        mfptest::ToolRun run = Res(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        PngSize size = ReadPngSize(png);
        // The first selection argument labels a failing case.
        EXPECT_EQ(size.width, c.size.width) << c.selection[0];
        EXPECT_EQ(size.height, c.size.height) << c.selection[0];
        std::filesystem::remove(png);
    }
}

TEST(PradekMfpctl, ExitCodes)
{
    mfptest::TempRoot root;
    std::string png = (root.Path() / "out.png").string();
    // Exit code 1 marks a missing dialog or bitmap, or an output file that cannot be written. Exit
    // code 2 marks a malformed command line: no selection, two selections, --bitmaps with show, a
    // non-numeric identifier, --png with show, or render without --png.
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } kCases[] = {
        {{"show", PradekPath(), "--dialog", "105"}, 1},
        {{"show", PradekPath(), "--bitmap", "112"}, 1},
        {{"render", PradekPath(), "--bitmap", "20469", "--png", png}, 1},
        {{"render", PradekPath(), "--dialog", "101", "--png", "/nonexistent/dir/out.png"}, 1},
        {{"show", PradekPath()}, 2},
        {{"show", PradekPath(), "--dialog", "101", "--bitmap", "101"}, 2},
        {{"show", PradekPath(), "--bitmaps"}, 2},
        {{"show", PradekPath(), "--dialog", "x"}, 2},
        {{"show", PradekPath(), "--dialog", "101", "--png", png}, 2},
        {{"render", PradekPath(), "--dialog", "101"}, 2},
    };
    for (const auto &c : kCases) {
        mfptest::ToolRun run = Res(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << " " << c.args.back() << ": " << run.output;
    }
    // None of these runs may leave the output file behind, not even the render that failed on the
    // missing bitmap 20469.
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace pradektest
