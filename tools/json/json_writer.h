// The one JSON writer of the tools' output (mfpctl --json, jobwatch --json). Every string (keys
// too) goes through the same escaping, so names with quotes, backslashes, control characters, NUL or bytes that are not
// UTF-8 always give JSON that parses: control characters and DEL are escaped, bytes that are not
// valid UTF-8 are written as \u00XX. Members are separated by ", " and keys from values by ": ".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mfpjson {

// The text as a JSON string literal, quotes included, escaped as JsonWriter escapes every
// string. For output not yet written through JsonWriter.
std::string JsonQuote(std::string_view text);

class JsonWriter {
public:
    JsonWriter &BeginObject();
    JsonWriter &EndObject();
    JsonWriter &BeginArray();
    JsonWriter &EndArray();
    // The key of the next member of the open object.
    JsonWriter &Key(std::string_view key);

    JsonWriter &String(std::string_view text);
    JsonWriter &Int(int64_t number);
    JsonWriter &Unsigned(uint64_t number);
    JsonWriter &Bool(bool value);
    JsonWriter &Null();
    // The text when present, else null.
    JsonWriter &StringOrNull(bool present, std::string_view text) { return present ? String(text) : Null(); }

    // Key(key) and the value in one call.
    JsonWriter &Member(std::string_view key, std::string_view text) { return Key(key).String(text); }
    JsonWriter &Member(std::string_view key, const char *text) { return Key(key).String(text); }
    JsonWriter &Member(std::string_view key, int number) { return Key(key).Int(number); }
    JsonWriter &Member(std::string_view key, bool value) { return Key(key).Bool(value); }

    // The document written so far.
    const std::string &Text() const { return out_; }
    // What was written since the last call, which the writer then forgets while its open
    // objects and arrays stay open: a long document leaves piece by piece, never held whole.
    std::string TakeText();

private:
    void BeforeValue();

    std::string out_;
    std::vector<bool> first_;  // per open container: no member written yet
    bool afterKey_ = false;
};

}  // namespace mfpjson
