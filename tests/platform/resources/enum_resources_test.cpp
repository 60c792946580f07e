// Enumerating a module's resource types, names and languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfpwin.h"
#include "resource_test_support.h"

using platformtest::ResourceFixturePath;

namespace {

// Ordinals arrive as pointer values with only the low bits set, so IS_INTRESOURCE tells them apart
// from name strings. An ordinal is printed in decimal, so RT_STRING, ordinal 6, reads "6".
std::string IdText(LPCSTR id)
{
    return IS_INTRESOURCE(id) ? std::to_string(reinterpret_cast<uintptr_t>(id)) : std::string(id);
}

class EnumResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA(ResourceFixturePath().c_str());
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override { FreeLibrary(module_); }
    HMODULE module_ = nullptr;
};

TEST_F(EnumResources, TypesNamesAndLanguagesEachOnceInAscendingOrder)
{
    std::vector<std::string> types;
    ASSERT_TRUE(EnumResourceTypesA(
        module_,
        [](HMODULE, LPSTR type, LONG_PTR param) {
            reinterpret_cast<std::vector<std::string> *>(param)->push_back(IdText(type));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&types)));
    // The order is numeric: "10" comes after "6", where text order would put it before "2".
    EXPECT_EQ(types, (std::vector<std::string>{"2", "3", "5", "6", "10", "14", "16"}));

    std::vector<std::string> names;
    auto collectName = [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
        reinterpret_cast<std::vector<std::string> *>(param)->push_back(IdText(name));
        return TRUE;
    };
    // RT_STRING names are string block numbers, not string ids, and "267" following "2" again
    // shows numeric order.
    ASSERT_TRUE(EnumResourceNamesA(module_, RT_STRING, collectName, reinterpret_cast<LONG_PTR>(&names)));
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "267"}));
    names.clear();
    ASSERT_TRUE(EnumResourceNamesA(module_, RT_RCDATA, collectName, reinterpret_cast<LONG_PTR>(&names)));
    EXPECT_EQ(names, (std::vector<std::string>{"FIXTUREDATA"}));

    std::vector<WORD> languages;
    ASSERT_TRUE(EnumResourceLanguagesA(
        module_, RT_STRING, MAKEINTRESOURCEA(1),
        [](HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR param) {
            reinterpret_cast<std::vector<WORD> *>(param)->push_back(language);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&languages)));
    // Language ids come out in ascending order too: 0x0007, then 0x0409, then 0x0415.
    EXPECT_EQ(languages, (std::vector<WORD>{0x0007, 0x0409, 0x0415}));
}

TEST_F(EnumResources, StopsWhenTheCallbackSaysSoAndReportsMissingTypes)
{
    int calls = 0;
    auto stopAtFirst = [](HMODULE, LPCSTR, LPSTR, LONG_PTR param) {
        ++*reinterpret_cast<int *>(param);
        return FALSE;
    };
    // Setting a sentinel first shows that the call itself sets the error.
    SetLastError(0xDEAD);
    // The fixture holds three bitmaps, so a count of one shows that enumeration stopped at the
    // callback's first FALSE.
    EXPECT_FALSE(EnumResourceNamesA(module_, RT_BITMAP, stopAtFirst, reinterpret_cast<LONG_PTR>(&calls)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_ENUM_USER_STOP));
    EXPECT_EQ(calls, 1);
    SetLastError(0xDEAD);
    // The fixture has no menus, so the callback is never reached and the count stays at one from
    // the previous call.
    EXPECT_FALSE(EnumResourceNamesA(module_, RT_MENU, stopAtFirst, reinterpret_cast<LONG_PTR>(&calls)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(calls, 1);
}

TEST(EnumResourcesOfProgram, EveryScriptOfTheTargetIsEmbedded)
{
    // A null module searches the running test program, which embeds two scripts. This data item
    // comes from one script and string block 1 from the other.
    HRSRC data = FindResourceA(nullptr, "ProgramData", RT_RCDATA);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(static_cast<const char *>(LockResource(LoadResource(nullptr, data))), "second script");
    EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCEA(1), RT_STRING), nullptr) << "first script";
}

}  // namespace
