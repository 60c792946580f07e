// LoadStringA and LoadStringW: the right string, in the process's code page, cut to the buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "mfpwin.h"
#include "resource_test_support.h"

using platformtest::ResourceFixturePath;
using platformtest::ScopedLocale;

namespace {

class LoadString : public ::testing::Test {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA(ResourceFixturePath().c_str());
        // GetLastError is streamed so that a failed load shows its reason.
        ASSERT_NE(module_, nullptr) << GetLastError();
    }
    void TearDown() override { FreeLibrary(module_); }
    HMODULE module_ = nullptr;
};

TEST_F(LoadString, PolishTextInUtf8AndCodePage1250)
{
    char text[128];
    {
        // ScopedLocale sets both code page and language: Polish text in UTF-8 here, the same text
        // in ISO-8859-2 next, and English under en_US.
        ScopedLocale locale("pl_PL.UTF-8");
        const char *expected = "Nie można podłączyć się do urządzenia MFP";
        // The result is the number of bytes written, without the terminating zero, so it differs
        // between two encodings of the same string.
        EXPECT_EQ(LoadStringA(module_, IDS_CONNECT_FAILED, text, sizeof text), static_cast<int>(std::strlen(expected)));
        EXPECT_STREQ(text, expected);
    }
    {
        ScopedLocale locale("pl_PL.ISO-8859-2");
        const char *expected = "Nie mo\xbf"
                               "na pod\xb3\xb9"
                               "czy\xe6 si\xea do urz\xb9"
                               "dzenia MFP";
        EXPECT_EQ(LoadStringA(module_, IDS_CONNECT_FAILED, text, sizeof text), static_cast<int>(std::strlen(expected)));
        EXPECT_STREQ(text, expected);
    }
    {
        ScopedLocale locale("en_US.UTF-8");
        EXPECT_GT(LoadStringA(module_, IDS_CONNECT_FAILED, text, sizeof text), 0);
        EXPECT_STREQ(text, "Cannot connect to the MFP device");
    }
}

TEST_F(LoadString, CutsToBufferWithoutSplittingACharacter)
{
    // "Zażółć gęślą jaźń": 'ż' takes bytes 2-3 in UTF-8, byte 2 in code page 1250.
    struct Case {
        const char *locale;
        int bufferMax;
        const char *expected;
    } cases[] = {
        {"pl_PL.UTF-8", 1, ""},
        {"pl_PL.UTF-8", 3, "Za"},
        {"pl_PL.UTF-8", 4, "Za"},
        {"pl_PL.UTF-8", 5, "Za\xc5\xbc"},
        {"pl_PL.UTF-8", 200, "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85 ja\xc5\xba\xc5\x84"},
        {"pl_PL.ISO-8859-2", 4, "Za\xbf"},
        {"pl_PL.ISO-8859-2", 200, "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1"},
    };
    // bufferMax counts the terminating zero. With 4, "Za" plus the two-byte UTF-8 'ż' would need
    // 5, so only "Za" fits; with 5 it all fits; with 1 only the zero is written. In the
    // single-byte code page, 4 already holds "Za" and 'ż'.
    for (const Case &c : cases) {
        ScopedLocale locale(c.locale);
        char buffer[200];
        // Filling with 'x' shows the result is zero-terminated even when cut.
        std::memset(buffer, 'x', sizeof buffer);
        int length = LoadStringA(module_, IDS_LONG, buffer, c.bufferMax);
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.expected))) << c.locale << " " << c.bufferMax;
        EXPECT_STREQ(buffer, c.expected) << c.locale << " " << c.bufferMax;
    }
}

TEST_F(LoadString, MissingStringsLeaveAnEmptyBuffer)
{
    ScopedLocale locale("en_US.UTF-8");
    char text[32] = "unchanged";
    // Ids 5 and 15 lie in block 1 and id 16 in block 2, blocks that exist. Empty slots there must
    // fail just as 4000 does, whose block 251 is absent, and 70000, which is past the 16-bit
    // range.
    for (UINT id : {5u, 15u, 16u, 4000u, 70000u}) {
        std::strcpy(text, "unchanged");
        SetLastError(0);
        EXPECT_EQ(LoadStringA(module_, id, text, sizeof text), 0) << id;
        // A miss still writes an empty string over "unchanged".
        EXPECT_STREQ(text, "") << id;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND)) << id;
    }
    // In the narrow form, a null buffer or a zero size returns 0. The wide form treats a zero size
    // differently, as shown below.
    EXPECT_EQ(LoadStringA(module_, IDS_GREETING, nullptr, 10), 0);
    EXPECT_EQ(LoadStringA(module_, IDS_GREETING, text, 0), 0);
}

TEST_F(LoadString, BlockIdentifiersFollowTheStringId)
{
    ScopedLocale locale("pl_PL.UTF-8");
    char text[128];
    // Block 2 exists only in English, so a Polish user gets the English text.
    EXPECT_GT(LoadStringA(module_, IDS_SECOND_BLOCK, text, sizeof text), 0);
    EXPECT_STREQ(text, "Second block");
    EXPECT_GT(LoadStringA(module_, IDS_HIGH_ID, text, sizeof text), 0);
    EXPECT_STREQ(text, "Nieudane wyszukanie konfiguracji drukarki");
    // The block name is id / 16 + 1, so string 4258 lies in block 267, since 4256 / 16 is 266.
    EXPECT_NE(FindResourceA(module_, MAKEINTRESOURCEA(IDS_HIGH_ID / 16 + 1), RT_STRING), nullptr);
}

TEST_F(LoadString, WideFormCopiesOrPointsIntoTheResource)
{
    ScopedLocale locale("pl_PL.UTF-8");
    WCHAR buffer[8];
    // A buffer of 8 holds 7 characters and the zero, giving "Bibliot".
    EXPECT_EQ(LoadStringW(module_, IDS_GREETING, buffer, 8), 7);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t *>(buffer)), u"Bibliot");

    const WCHAR *inside = nullptr;
    // With size 0, the buffer receives a pointer to the string inside the resource, and the result
    // is its full length. That text has no terminating zero, so the length bounds the copy.
    EXPECT_EQ(LoadStringW(module_, IDS_GREETING, reinterpret_cast<LPWSTR>(&inside), 0), 18);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(inside), 18), u"Biblioteka testowa");
}

}  // namespace
