// The value codec every mfpctl command uses: the DATA words it takes for each type, the bytes it
// stores, and how it shows those bytes in text and JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry_value.h"

using namespace mfpctl;

namespace {

// Returns the stored bytes on success, or the problem text in angle brackets on failure, so a
// refused encode shows its reason in the mismatch message.
std::string Encode(DWORD type, const std::vector<std::string> &words)
{
    std::string bytes, problem;
    return EncodeValue(type, words, bytes, problem) ? bytes : "<" + problem + ">";
}

// Writes one value into a fresh writer, so each case compares the complete JSON fragment and
// nothing else.
std::string Json(DWORD type, const std::string &bytes)
{
    mfpjson::JsonWriter json;
    WriteValueJson(json, type, bytes);
    return json.Text();
}

TEST(RegistryValueTest, WordsBecomeTheStoredBytesAndReadBack)
{
    // Stored bytes are built with an explicit length because they hold NULs that a plain literal
    // would cut at; for example, the DWORD word "010" must give bytes 0a 00 00 00, little-endian,
    // shown as decimal "10".
    const struct {
        DWORD type;
        std::vector<std::string> words;
        std::string bytes;
        const char *shown;
        const char *json;
    } cases[] = {
        {REG_SZ, {"text \"q\""}, std::string("text \"q\"\0", 9), "text \"q\"", "\"text \\\"q\\\"\""},
        {REG_EXPAND_SZ, {"%TEMP%\\x"}, std::string("%TEMP%\\x\0", 9), "%TEMP%\\x", "\"%TEMP%\\\\x\""},
        // Leading zeros are decimal, never octal.
        {REG_DWORD, {"010"}, std::string("\x0a\0\0\0", 4), "10", "10"},
        {REG_DWORD, {"0x10"}, std::string("\x10\0\0\0", 4), "16", "16"},
        {REG_DWORD, {"4294967295"}, "\xff\xff\xff\xff", "4294967295", "4294967295"},
        {REG_QWORD, {"0x100000000"}, std::string("\0\0\0\0\1\0\0\0", 8), "4294967296", "4294967296"},
        {REG_BINARY, {"01,ff"}, "\x01\xff", "01ff", "\"01ff\""},
        {REG_BINARY, {"0A FF:10"}, "\x0a\xff\x10", "0aff10", "\"0aff10\""},
        {REG_MULTI_SZ, {"one", "two"}, std::string("one\0two\0\0", 9), "one\\0two", "[\"one\", \"two\"]"},
        {REG_MULTI_SZ, {"one\\0two"}, std::string("one\0two\0\0", 9), "one\\0two", "[\"one\", \"two\"]"},
        {REG_NONE, {}, "", "", "\"\""},
    };
    // Every case runs three ways: words to bytes, bytes to display text, and bytes to JSON.
    for (const auto &c : cases) {
        EXPECT_EQ(Encode(c.type, c.words), c.bytes) << c.shown;
        EXPECT_EQ(ShowValue(c.type, c.bytes), c.shown);
        EXPECT_EQ(Json(c.type, c.bytes), c.json) << c.shown;
    }
}

// Each case must be refused with a non-empty problem: signs, spaces, a trailing exponent, values
// above 4294967295 for a DWORD or above 2^64-1 for a QWORD, wrong word counts and hex that does
// not split into byte pairs.
TEST(RegistryValueTest, DataThatMakesNoValueIsRefused)
{
    const struct {
        DWORD type;
        std::vector<std::string> words;
    } cases[] = {
        {REG_DWORD, {"-1"}},
        {REG_DWORD, {"+1"}},
        {REG_DWORD, {"0x100000000"}},
        {REG_DWORD, {"4294967296"}},
        {REG_DWORD, {"0x"}},
        {REG_DWORD, {""}},
        {REG_DWORD, {" 1"}},
        {REG_DWORD, {"1", "2"}},
        {REG_DWORD, {}},
        {REG_DWORD, {"1e3"}},
        {REG_QWORD, {"18446744073709551616"}},
        {REG_BINARY, {"0g"}},
        {REG_BINARY, {"abc"}},
        {REG_BINARY, {"a,b"}},
        {REG_SZ, {}},
        {REG_SZ, {"a", "b"}},
        {REG_MULTI_SZ, {}},
        {REG_NONE, {"x"}},
    };
    for (const auto &c : cases) {
        std::string bytes, problem;
        // The type name and first word streamed here identify which case failed.
        EXPECT_FALSE(EncodeValue(c.type, c.words, bytes, problem))
            << ValueTypeName(c.type) << " " << (c.words.empty() ? "" : c.words[0]);
        EXPECT_FALSE(problem.empty());
    }
}

// Type names are accepted in lower case and without the REG_ prefix; REG_LINK has a display name
// but is not accepted for parsing, and an unknown type number such as 42 shows as "REG_42".
TEST(RegistryValueTest, TypeNamesAndStoredDataOfOddShape)
{
    DWORD type = 0;
    EXPECT_TRUE(ParseValueType("reg_multi_sz", type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
    EXPECT_TRUE(ParseValueType("dword", type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_FALSE(ParseValueType("REG_WHATEVER", type));
    EXPECT_FALSE(ParseValueType("REG_LINK", type));
    EXPECT_EQ(ValueTypeName(REG_LINK), "REG_LINK");
    EXPECT_EQ(ValueTypeName(42), "REG_42");

    // A number of the wrong size, text without its terminator, a list without its end.
    EXPECT_EQ(ShowValue(REG_DWORD, "\x01\x02"), "0102");
    // A DWORD whose stored bytes are not four long falls back to hex, and in JSON that hex is a
    // string, so the two bytes 01 02 give "0102".
    EXPECT_EQ(Json(REG_DWORD, "\x01\x02"), "\"0102\"");
    EXPECT_EQ(ShowValue(REG_SZ, "abc"), "abc");
    // Displayed text ends at the first NUL, so "ab\0cd" shows as "ab".
    EXPECT_EQ(ShowValue(REG_SZ, std::string("ab\0cd", 5)), "ab");
    // A list missing its final double NUL still splits at each NUL it does hold.
    EXPECT_EQ(Json(REG_MULTI_SZ, std::string("a\0b", 3)), "[\"a\", \"b\"]");
    // A type with no known shape shows its bytes as lower-case hex.
    EXPECT_EQ(ShowValue(42, "\x7f"), "7f");
}

}  // namespace
