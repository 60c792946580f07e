// The tools' JSON writer: every byte a name may hold comes out as JSON that parses to the same
// text, and members and elements are separated however the document is built.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/json/json_writer.h"

using mfpjson::JsonWriter;

namespace {

std::string Quoted(std::string_view text) { return mfpjson::JsonWriter().String(text).Text(); }

TEST(JsonWriterTest, EveryControlCharacterIsEscaped)
{
    for (int c = 0; c < 0x20; ++c) {
        const std::string text(1, static_cast<char>(c));
        const std::string quoted = Quoted(text);
        char expected[16];
        std::snprintf(expected, sizeof expected, "\"\\u%04x\"", c);
        if (c == '\n')
            EXPECT_EQ(quoted, "\"\\n\"");
        else if (c == '\r')
            EXPECT_EQ(quoted, "\"\\r\"");
        else if (c == '\t')
            EXPECT_EQ(quoted, "\"\\t\"");
        else
            EXPECT_EQ(quoted, expected) << c;
    }
    EXPECT_EQ(Quoted("\x7f"), "\"\\u007f\"");
}

TEST(JsonWriterTest, QuotesBackslashesAndBytesThatAreNotUtf8)
{
    const struct {
        std::string text;
        const char *json;
    } cases[] = {
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir", "\"C:\\\\dir\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},               // valid UTF-8 stays as it is
        {"\xe2\x82\xac 5", "\"\xe2\x82\xac 5\""},         // three-byte sequence
        {"bad \xff byte", "\"bad \\u00ff byte\""},        // not UTF-8
        {"cut \xc3", "\"cut \\u00c3\""},                  // sequence cut short at the end
        {"lone \x80 follow", "\"lone \\u0080 follow\""},  // continuation byte without a lead
        {std::string("A\0x", 3), "\"A\\u0000x\""},        // NUL inside a name
    };
    for (const auto &c : cases) EXPECT_EQ(Quoted(c.text), c.json) << c.json;
}

TEST(JsonWriterTest, SeparatorsInNestedDocuments)
{
    mfpjson::JsonWriter json;
    json.BeginObject().Member("name", "A\nB").Key("list").BeginArray();
    json.BeginObject().Member("n", 1).EndObject().BeginObject().EndObject().String("x");
    json.EndArray().Key("empty").BeginArray().EndArray().Key("flag").Bool(false).Key("none").Null();
    json.Key("big").Unsigned(18446744073709551615ull).Key("negative").Int(-5).EndObject();
    EXPECT_EQ(json.Text(), "{\"name\": \"A\\nB\", \"list\": [{\"n\": 1}, {}, \"x\"], \"empty\": [], \"flag\": false, "
                           "\"none\": null, \"big\": 18446744073709551615, \"negative\": -5}");
}

// A document taken piece by piece, as a long list leaves while it is written, joins to the whole
// document: the separators of the open containers are kept across the takes.
TEST(JsonWriterTest, TakenInPiecesJoinsToTheWholeDocument)
{
    mfpjson::JsonWriter json;
    json.BeginObject().Key("printers").BeginArray();
    std::string joined = json.TakeText();
    for (int i = 0; i < 3; ++i) {
        json.BeginObject().Member("n", i).EndObject();
        joined += json.TakeText();
    }
    json.EndArray().Key("summary").BeginObject().Member("count", 3).EndObject().EndObject();
    joined += json.TakeText();
    EXPECT_EQ(joined, "{\"printers\": [{\"n\": 0}, {\"n\": 1}, {\"n\": 2}], \"summary\": {\"count\": 3}}");
    EXPECT_EQ(json.TakeText(), "");
}

TEST(JsonWriterTest, KeysAreEscapedLikeValues)
{
    EXPECT_EQ(mfpjson::JsonWriter().BeginObject().Member("a\"\x01", "v").EndObject().Text(),
              "{\"a\\\"\\u0001\": \"v\"}");
}

}  // namespace
