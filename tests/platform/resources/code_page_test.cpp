// The ANSI code page from the locale, and the conversion calls' size protocol and replacements.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "mfpwin.h"
#include "resource_test_support.h"

using platformtest::ScopedLocale;

namespace {

// Each loop pass selects one locale through ScopedLocale. pl_PL with no charset gives the same
// pair as pl_PL.ISO-8859-2, and C and POSIX give the same pair as a German Latin-1 locale. Every
// UTF-8 spelling gives 65001 for both code pages.
TEST(GetACP, FollowsThePosixLocale)
{
    struct Case {
        const char *locale;
        UINT acp;
        UINT oem;
    } cases[] = {
        {"pl_PL.UTF-8", 65001, 65001},
        {"pl_PL.utf8", 65001, 65001},
        {"pl_PL.ISO-8859-2", 1250, 852},
        {"pl_PL", 1250, 852},
        {"cs_CZ.ISO8859-2", 1250, 852},
        {"de_DE.ISO-8859-1", 1252, 850},
        {"de_DE@euro", 1252, 850},
        {"ru_RU.KOI8-R", 1251, 866},
        {"el_GR.ISO-8859-7", 1253, 737},
        {"C", 1252, 850},
        {"POSIX", 1252, 850},
        {"C.UTF-8", 65001, 65001},
    };
    for (const Case &c : cases) {
        ScopedLocale locale(c.locale);
        EXPECT_EQ(GetACP(), c.acp) << c.locale;
        EXPECT_EQ(GetOEMCP(), c.oem) << c.locale;
    }
}

TEST(GetACP, EastAsianLocalesGiveTheirDoubleByteCodePage)
{
    const struct {
        const char *locale;
        UINT acp;
    } cases[] = {
        {"ja_JP.eucJP", 932},   {"ja_JP.SJIS", 932}, {"ja_JP", 932},         {"zh_CN.GB2312", 936},
        {"zh_CN.GBK", 936},     {"zh_CN", 936},      {"zh_SG.GB18030", 936}, {"zh_TW.Big5", 950},
        {"zh_TW", 950},         {"zh_HK", 950},      {"ko_KR.EUC-KR", 949},  {"ko_KR", 949},
        {"ja_JP.UTF-8", 65001},
    };
    for (const auto &c : cases) {
        ScopedLocale locale(c.locale);
        EXPECT_EQ(GetACP(), c.acp) << c.locale;
        // For these locales the OEM code page equals the ANSI one. A UTF-8 charset gives 65001 for
        // both, whatever the language.
        EXPECT_EQ(GetOEMCP(), c.acp == 65001 ? 65001u : c.acp) << c.locale;
    }
}

// MFP_ACP selects a supported code page over the locale; anything else in it is ignored.
TEST(GetACP, SettingOverridesTheLocale)
{
    // The locale alone gives 1250, so every case that expects 1250 shows a setting that was
    // ignored. The ignored settings are empty, unsupported, have extra characters before or after
    // the digits, or are too large.
    ScopedLocale locale("pl_PL.ISO-8859-2");
    const struct {
        const char *setting;
        UINT acp;
    } cases[] = {
        {"932", 932}, {"949", 949}, {"1252", 1252}, {"65001", 65001}, {"", 1250},
        {"42", 1250}, {"0", 1250},  {"932x", 1250}, {"-932", 1250},   {"99999999999", 1250},
    };
    for (const auto &c : cases) {
        // setenv overwrites on each pass, so every case sees only its own value. The final
        // unsetenv keeps the setting from reaching later tests.
        setenv("MFP_ACP", c.setting, 1);
        EXPECT_EQ(GetACP(), c.acp) << "'" << c.setting << "'";
    }
    unsetenv("MFP_ACP");
}

TEST(GetACP, LaterVariablesApplyOnlyWhenEarlierAreUnset)
{
    ScopedLocale locale("");  // LC_ALL set but empty counts as unset
    setenv("LC_CTYPE", "pl_PL.ISO-8859-2", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    // LC_CTYPE is set, so LANG is not consulted; once LC_CTYPE is removed, LANG's UTF-8 applies.
    EXPECT_EQ(GetACP(), 1250u);
    unsetenv("LC_CTYPE");
    EXPECT_EQ(GetACP(), 65001u);
}

// Uses the two-call protocol: a null buffer first to learn the count, then a buffer of exactly
// that size, which must return the same count. When the first call returns zero, the result is an
// empty string.
std::u16string Wide(UINT codePage, const std::string &text, DWORD flags = 0)
{
    int needed = MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string out(needed, u'\0');
    if (needed > 0) {
        EXPECT_EQ(MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()),
                                      reinterpret_cast<LPWSTR>(out.data()), needed),
                  needed);
    }
    return out;
}

// Converts the same way in the other direction. usedDefault, when given, is written by both calls
// and reports whether a replacement character was used.
std::string Narrow(UINT codePage, const std::u16string &text, BOOL *usedDefault = nullptr)
{
    auto *wide = reinterpret_cast<LPCWSTR>(text.data());
    int size = static_cast<int>(text.size());
    int needed = WideCharToMultiByte(codePage, 0, wide, size, nullptr, 0, nullptr, usedDefault);
    std::string out(needed, '\0');
    if (needed > 0) {
        EXPECT_EQ(WideCharToMultiByte(codePage, 0, wide, size, out.data(), needed, nullptr, usedDefault), needed);
    }
    return out;
}

TEST(CodePageConversion, PolishTextInEveryCodePage)
{
    const std::u16string polish = u"Nie można podłączyć się do urządzenia MFP";
    struct Case {
        UINT codePage;
        std::string bytes;
    } cases[] = {
        {CP_UTF8, "Nie mo\xc5\xbcna pod\xc5\x82\xc4\x85"
                  "czy\xc4\x87 si\xc4\x99 do urz\xc4\x85"
                  "dzenia MFP"},
        {1250, "Nie mo\xbfna pod\xb3\xb9"
               "czy\xe6 si\xea do urz\xb9"
               "dzenia MFP"},
        {28592, "Nie mo\xbfna pod\xb3\xb1"
                "czy\xe6 si\xea do urz\xb1"
                "dzenia MFP"},
    };
    // Each case checks both directions, so the bytes must be exact and the conversion reversible.
    for (const Case &c : cases) {
        EXPECT_EQ(Narrow(c.codePage, polish), c.bytes) << c.codePage;
        EXPECT_EQ(Wide(c.codePage, c.bytes), polish) << c.codePage;
    }
    ScopedLocale locale("pl_PL.ISO-8859-2");
    EXPECT_EQ(Narrow(CP_ACP, polish), cases[1].bytes) << "CP_ACP is 1250 for this locale";
}

TEST(CodePageConversion, DoubleByteCodePages)
{
    const struct {
        UINT codePage;
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {932, u"A\u4E9C\u3000\uFF71", "A\x88\x9f\x81\x40\xb1"},
        {936, u"A\u4E2D\u6587", "A\xd6\xd0\xce\xc4"},
        {949, u"A\uD55C\uAE00", "A\xc7\xd1\xb1\xdb"},
        {950, u"A\u4E2D\u6587", "A\xa4\xa4\xa4\xe5"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Narrow(c.codePage, c.text), c.bytes) << c.codePage;
        EXPECT_EQ(Wide(c.codePage, c.bytes), c.text) << c.codePage;
    }
    // A character that code page 932 lacks becomes '?' and sets usedDefault.
    BOOL usedDefault = FALSE;
    EXPECT_EQ(Narrow(932, u"a\u0142b", &usedDefault), "a?b");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(Wide(932, "a\x88"), u"a\uFFFD") << "a lead byte without its trail byte";
    SetLastError(0);
    // With MB_ERR_INVALID_CHARS, the same unfinished lead byte fails outright instead of producing
    // U+FFFD.
    EXPECT_EQ(MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, "a\x88", 2, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    ScopedLocale locale("ko_KR.EUC-KR");
    EXPECT_EQ(Narrow(CP_ACP, u"\uD55C"), "\xc7\xd1");
}

TEST(CodePageConversion, CharactersACodePageLacks)
{
    // usedDefault is reused, so the 1250 call must clear it because that code page has every
    // character of the word.
    BOOL usedDefault = FALSE;
    EXPECT_EQ(Narrow(1252, u"łódź", &usedDefault), "?\xf3"
                                                   "d?");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(Narrow(1250, u"łódź", &usedDefault), "\xb3\xf3"
                                                   "d\x9f");
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(Narrow(1252, u"a\U0001F600b"), "a?b") << "a surrogate pair is one character";

    // A default character supplied by the caller replaces what 1252 lacks. The first character
    // converts and the second takes the dash, so two characters give two bytes.
    const char dash = '-';
    WCHAR euro[] = {0x20AC, 0x0142};
    char out[4] = {};
    EXPECT_EQ(WideCharToMultiByte(1252, 0, euro, 2, out, 4, &dash, &usedDefault), 2);
    EXPECT_EQ(std::string(out, 2), "\x80-");
}

TEST(CodePageConversion, InvalidInput)
{
    // Without the error flag, each invalid UTF-8 sequence becomes U+FFFD, and the count varies by
    // case. The overlong form gives two replacements, the encoded surrogate three, and the
    // truncated sequence one before the next valid byte.
    EXPECT_EQ(Wide(CP_UTF8, "a\xff"
                            "b"),
              u"a\uFFFD"
              "b");
    EXPECT_EQ(Wide(CP_UTF8, "\xc0\xaf"), u"\uFFFD\uFFFD") << "overlong form";
    EXPECT_EQ(Wide(CP_UTF8, "\xed\xa0\x80"), u"\uFFFD\uFFFD\uFFFD") << "encoded surrogate";
    EXPECT_EQ(Wide(CP_UTF8, "\xe2\x82z"), u"\uFFFDz") << "truncated sequence";
    // A valid four-byte sequence becomes one surrogate pair.
    EXPECT_EQ(Wide(CP_UTF8, "\xf0\x9f\x98\x80"), u"\U0001F600");
    EXPECT_EQ(Wide(1252, "\x81"), u"\uFFFD") << "undefined in 1252";

    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xff", 2, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));

    // An unpaired high surrogate becomes the UTF-8 bytes of U+FFFD, unless WC_ERR_INVALID_CHARS
    // asks for failure.
    std::u16string loneSurrogate = u"a";
    loneSurrogate.push_back(char16_t{0xD800});
    EXPECT_EQ(Narrow(CP_UTF8, loneSurrogate), "a\xef\xbf\xbd");
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, reinterpret_cast<LPCWSTR>(loneSurrogate.data()), 2,
                                  nullptr, 0, nullptr, nullptr),
              0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(CodePageConversion, RequiredSizeProtocolAndArgumentErrors)
{
    // -1 counts the terminator; too small a buffer fails and names the reason.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "zł", -1, nullptr, 0), 3);
    // Three units are needed with the terminator, so a two-unit buffer fails with
    // ERROR_INSUFFICIENT_BUFFER.
    WCHAR small[2];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "zł", -1, small, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    WCHAR wide[] = {u'z', 0x142, 0};
    // 'z' takes one UTF-8 byte, the second character two, and the terminator one, which makes 4.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr), 4);
    char narrow[3];
    // A nonzero marker is set before the call, so a passing check proves the failure really set
    // the error.
    SetLastError(0xDEAD);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, narrow, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // Each case is a call that must return 0 and leave the named error. A zero input length counts
    // as an error, not as an empty success. The WideCharToMultiByte lambdas capture wide by
    // reference.
    struct Case {
        const char *what;
        std::function<int()> call;
        DWORD error;
    } cases[] = {
        {"unknown code page", [] { return MultiByteToWideChar(42, 0, "a", 1, nullptr, 0); }, ERROR_INVALID_PARAMETER},
        {"no input", [] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, 1, nullptr, 0); }, ERROR_INVALID_PARAMETER},
        {"empty input", [] { return MultiByteToWideChar(CP_UTF8, 0, "a", 0, nullptr, 0); }, ERROR_INVALID_PARAMETER},
        {"unknown flag", [] { return MultiByteToWideChar(CP_UTF8, 0x1000, "a", 1, nullptr, 0); }, ERROR_INVALID_FLAGS},
        {"default char with UTF-8", [&] { return WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, "?", nullptr); },
         ERROR_INVALID_PARAMETER},
        {"size without buffer", [&] { return WideCharToMultiByte(1250, 0, wide, -1, nullptr, 5, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
    };
    for (const Case &c : cases) {
        SetLastError(0);
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    EXPECT_TRUE(IsValidCodePage(1250));
    EXPECT_TRUE(IsValidCodePage(CP_UTF8));
    EXPECT_TRUE(IsValidCodePage(932));
    EXPECT_FALSE(IsValidCodePage(42));
    // CP_ACP is resolved to a code page at call time but is not a code page itself, so it is not
    // valid here.
    EXPECT_FALSE(IsValidCodePage(CP_ACP));
}

}  // namespace
