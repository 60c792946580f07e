// Which resources Pradek carries: exactly the listed identifiers of each type, all under
// English (United States), found from other languages by the system's fallback, with the
// version block and the manifest.
#include <string>

#include "pradek_library.h"

namespace pradektest {
namespace {

// Ids expands each range inclusively, so "4000-4048" alone stands for 49 identifiers. The whole
// list must come to the 1004 checked in the first test, and every gap in it must be absent from
// the module.
const char kStringIds[] =
    "4000-4048, 4050-4216, 4218-4221, 4223-4252, 4254-4256, 4258, 4262-4400, 4402-4444, 4448-4449, 4451-4454, "
    "4456-4508, 4510-4520, 4893-4919, 4925-4935, 4999-5012, 5014-5051, 5053-5065, 5067-5081, 5083-5092, 5094-5196, "
    "5199-5270, 5274-5298, 5301-5310, 5315-5338, 5340-5348, 5362-5363, 5367-5369, 5400-5401, 5411-5413, 5415-5416, "
    "5418, 5423-5428, 5430, 5434-5441, 5448-5461, 5463-5465, 5467-5471, 5473-5476, 5483-5493, 5589-5595, 5597, 9999, "
    "19750-19759, 19770-19771, 19776-19785, 19793-19794, 19796-19817, 19894, 19903-19905, 19930, 19935-19936";
// Dialog template identifiers, 49 in all once expanded.
const char kDialogIds[] = "101-104, 106-110, 120-124, 127-129, 134, 135, 138, 140-147, 149, 152, 153, 155-158, "
                          "160-162, 164-169, 172, 173, 175-177";
// Bitmap identifiers, 590 in all; the gaps at 112 and 20469 are probed as missing below.
const char kBitmapIds[] = "101-111, 113-117, 129-130, 137-190, 213-217, 20000-20468, 20470-20498, 20510-20511, "
                          "20526-20538";

// LANGID 0x0409 is primary language 0x09 (English) with sublanguage 0x01 (United States).
constexpr WORD kEnglishUs = 0x0409;

TEST_F(PradekTest, EveryListedStringResolvesAndNoOtherDoes)
{
    std::set<int> listed = Ids(kStringIds);
    ASSERT_EQ(listed.size(), 1004u);
    std::set<int> present;
    // String identifiers are 16 bits wide, so this scan covers every one the module could hold. A
    // string that exists but is empty would count as absent here.
    for (int id = 0; id <= 0xFFFF; ++id)
        if (!LoadWide(module_, id).empty()) present.insert(id);
    EXPECT_EQ(present, listed);
    // 4049 and 4217 fall in gaps of kStringIds: between 4048 and 4050, and between 4216 and 4218.
    for (int missing : {4049, 4217}) {
        // The buffer starts non-empty, so the next check proves LoadStringA wrote a terminator
        // even though it found nothing.
        char buffer[16] = "x";
        // A known sentinel, so the error code checked after the call can only have come from the
        // call itself.
        SetLastError(0xDEAD);
        EXPECT_EQ(LoadStringA(module_, static_cast<UINT>(missing), buffer, sizeof buffer), 0) << missing;
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND)) << missing;
    }
}

TEST_F(PradekTest, EachTypeHoldsExactlyItsListedIdentifiers)
{
    // Each count is checked against the expanded list before that list is compared with the
    // module, so a mistyped range shows up as a count mismatch and not only as a set difference.
    const struct {
        LPCSTR type;
        const char *ids;
        size_t count;
    } kTypes[] = {
        {RT_DIALOG, kDialogIds, 49}, {RT_BITMAP, kBitmapIds, 590}, {RT_VERSION, "1", 1}, {RT_MANIFEST, "2", 1}};
    for (const auto &type : kTypes) {
        EXPECT_EQ(Ids(type.ids).size(), type.count);
        // RT_ types are integer resource names, so the type is streamed as a number to label a
        // failure.
        EXPECT_EQ(ResourceIds(module_, type.type), Ids(type.ids)) << reinterpret_cast<uintptr_t>(type.type);
    }
    // 112 lies between 101-111 and 113-117, and 20469 between 20000-20468 and 20470-20498 of
    // kBitmapIds.
    for (int missing : {112, 20469}) {
        SetLastError(0xDEAD);
        EXPECT_EQ(FindResourceA(module_, MAKEINTRESOURCEA(missing), RT_BITMAP), nullptr) << missing;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND)) << missing;
    }
}

TEST_F(PradekTest, EveryResourceIsFiledUnderEnglishUnitedStatesOnly)
{
    // The enumeration callbacks are capture-less lambdas passed as function pointers, so this
    // state reaches the innermost one only through the LONG_PTR parameter handed down at each
    // level.
    struct Context {
        HMODULE module;
        std::set<WORD> languages;
        int resources = 0;
    } context{module_, {}};
    // Enumeration runs over types, then the names of each type, then the languages of each name.
    // Each outer callback returns what the level below returned, and the innermost one always
    // continues.
    EnumResourceTypesA(
        module_,
        [](HMODULE module, LPSTR type, LONG_PTR param) {
            return EnumResourceNamesA(
                module, type,
                [](HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param) {
                    return EnumResourceLanguagesA(
                        module, type, name,
                        [](HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR param) {
                            auto *c = reinterpret_cast<Context *>(param);
                            c->languages.insert(language);
                            // One count per type, name and language, so a resource also filed
                            // under a second language would push the total past the expected sum.
                            ++c->resources;
                            return TRUE;
                        },
                        param);
                },
                param);
        },
        reinterpret_cast<LONG_PTR>(&context));
    EXPECT_EQ(context.languages, std::set<WORD>{kEnglishUs});
    // 79 string blocks, 49 dialogs, 590 bitmaps, the version block and the manifest.
    EXPECT_EQ(context.resources, 79 + 49 + 590 + 1 + 1);
}

// Other languages find the English (United States) resources through the fallback: the
// requested language and its neutral form are missing, so English (United States) answers.
TEST_F(PradekTest, OtherLanguagesFallBackToEnglishUnitedStates)
{
    // String resources are blocks of 16, where block n holds identifiers (n - 1) * 16 to n * 16 -
    // 1. So string 4000 is in block 4000 / 16 + 1 = 251.
    const struct {
        LPCSTR type;
        int id;
    } kResources[] = {{RT_DIALOG, 101}, {RT_BITMAP, 20000}, {RT_STRING, 4000 / 16 + 1}, {RT_VERSION, 1}};
    for (const char *locale : {"pl_PL.UTF-8", "de_DE.UTF-8", "C"}) {
        // The locale is changed for the whole process before each round. "C" is included to show
        // the outcome does not depend on a Polish or UTF-8 locale.
        setenv("LC_ALL", locale, 1);
        for (const auto &resource : kResources) {
            std::span<const uint8_t> english = ResourceBytes(module_, resource.type, resource.id, kEnglishUs);
            ASSERT_FALSE(english.empty());
            // The languages are Polish (Poland), neutral Polish, the neutral language, English
            // (United Kingdom) and the user default. Comparing data() pointers proves the very
            // same English resource is returned, not a copy with equal bytes.
            for (WORD language : {WORD{0x0415}, WORD{0x0015}, WORD{0x0000}, WORD{0x0809}, WORD{0x0400}})
                EXPECT_EQ(ResourceBytes(module_, resource.type, resource.id, language).data(), english.data())
                    << locale << " language " << language << " resource " << resource.id;
        }
        char text[64];
        // String 4517 is loaded through the 8-bit call under each locale, to show the fallback
        // also serves LoadStringA.
        EXPECT_GT(LoadStringA(module_, 4517, text, sizeof text), 0) << locale;
    }
    unsetenv("LC_ALL");
}

TEST_F(PradekTest, VersionBlockAndManifest)
{
    char path[4096];
    // The version functions read the file on disk, so the path of the loaded module is fetched
    // first.
    ASSERT_GT(GetModuleFileNameA(module_, path, sizeof path), 0u);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    ASSERT_GT(size, 0u);
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, block.data()));
    void *value = nullptr;
    UINT length = 0;
    // Translation is an array of (language, code page) WORD pairs; 4 bytes means exactly one pair.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(static_cast<const WORD *>(value)[0], kEnglishUs);
    // The StringFileInfo key is the language and code page in hex: 0409 with code page 04b0, which
    // is 1200 (UTF-16).
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\OriginalFilename", &value, &length));
    EXPECT_STREQ(static_cast<const char *>(value), "libpradek.so");

    std::span<const uint8_t> manifest = ResourceBytes(module_, RT_MANIFEST, 2, kEnglishUs);
    // The bytes are copied into a string because the resource carries no terminator and find needs
    // a bounded text.
    std::string text(manifest.begin(), manifest.end());
    EXPECT_NE(text.find("level=\"asInvoker\""), std::string::npos) << text;
    EXPECT_NE(text.find("uiAccess=\"false\""), std::string::npos) << text;
}

}  // namespace
}  // namespace pradektest
