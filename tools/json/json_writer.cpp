/*
 * Builds JSON text step by step in one string. JsonQuote turns any bytes into a string literal:
 * lead-plus-continuation UTF-8 sequences are copied as they are, and quotes, backslashes, control
 * bytes, DEL and lone high bytes are escaped. JsonWriter appends each value to out_ and keeps one
 * flag per open object or array in first_, which BeforeValue reads to place ", " between members.
 * The afterKey_ flag lets the value that follows Key go without a separator. Calls must nest: each
 * Begin needs its End, and each Key needs exactly one value after it.
 */
#include "tools/json/json_writer.h"

#include <cstdio>

namespace mfpjson {

namespace {

// Returns the byte count of a multi-byte sequence starting at at, or 0 when the byte there starts
// none.
size_t Utf8SequenceLength(std::string_view text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // F0 to F4 give 4, any other lead from E0 up gives 3, C2 to DF give 2, and everything else
    // gives 0; for example C3 gives 2.
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the text gives 0, so the caller escapes its lead byte
    // alone.
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::string JsonQuote(std::string_view text)
{
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        char escaped[8];
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (size_t length = Utf8SequenceLength(text, i)) {
                out.append(text.substr(i, length));
                // The loop adds the last 1 itself; a 3-byte sequence at i = 5 leaves i at 7, and
                // the next byte read is 8.
                i += length - 1;
            } else {
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            }
        }
    }
    return out + "\"";
}

std::string JsonWriter::TakeText()
{
    std::string text;
    // Swapping leaves out_ empty but keeps first_ and afterKey_, so later calls go on with the
    // same nesting and separators.
    text.swap(out_);
    return text;
}

// The first value in a container clears its flag, and each later value gets ", " before it. A
// value right after Key only clears afterKey_, because the key already carried the separator.
void JsonWriter::BeforeValue()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ", ";
        first_.back() = false;
    }
}

JsonWriter &JsonWriter::BeginObject()
{
    // An object is itself a value of its parent, so it may need a separator before the brace.
    BeforeValue();
    out_ += '{';
    first_.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::EndObject()
{
    // EndObject and EndArray differ only in the bracket they write, so the caller must keep them
    // matched.
    first_.pop_back();
    out_ += '}';
    return *this;
}

JsonWriter &JsonWriter::BeginArray()
{
    BeforeValue();
    out_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::EndArray()
{
    first_.pop_back();
    out_ += ']';
    return *this;
}

JsonWriter &JsonWriter::Key(std::string_view key)
{
    // The separator goes before the key, and afterKey_ keeps the value from getting a second one.
    BeforeValue();
    out_ += JsonQuote(key);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter &JsonWriter::String(std::string_view text)
{
    BeforeValue();
    out_ += JsonQuote(text);
    return *this;
}

JsonWriter &JsonWriter::Int(int64_t number)
{
    BeforeValue();
    // Written in decimal, for example -5 as "-5".
    out_ += std::to_string(number);
    return *this;
}

JsonWriter &JsonWriter::Unsigned(uint64_t number)
{
    BeforeValue();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter &JsonWriter::Bool(bool value)
{
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::Null()
{
    BeforeValue();
    out_ += "null";
    return *this;
}

}  // namespace mfpjson
