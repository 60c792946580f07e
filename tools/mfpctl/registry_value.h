// The one codec of registry values on mfpctl's command line and in its output, shared by every
// command that takes or prints a value (reg set/query, printer data set/get, printer show):
//   types    REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, REG_QWORD,
//            without regard to case, "REG_" optional;
//   numbers  decimal ("010" is ten) or 0x-hexadecimal, never negative;
//   lists    (REG_MULTI_SZ) each DATA word is one item, and \0 inside a word separates items;
//   bytes    (REG_BINARY) pairs of hexadecimal digits, optionally separated by ',', ' ' or ':'.
// Shown, a number is decimal, a list is its items joined with \0, bytes are lowercase
// hexadecimal pairs; in JSON a number is a number, a list an array of strings, bytes a string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/json/json_writer.h"
#include "mfpwin.h"

namespace mfpctl {

// "REG_SZ", ...; "REG_<n>" for a type without a name.
std::string ValueTypeName(DWORD type);

// The type named by text; false when it names none that can be set.
bool ParseValueType(const std::string &text, DWORD &type);

// A number of at most limit: decimal or 0x-hexadecimal, no sign, no space.
bool ParseRegistryNumber(const std::string &text, unsigned long long limit, unsigned long long &number);

// A 32-bit number the same way (options such as --version and --attributes).
bool ParseDword(const std::string &text, DWORD &value);

// The bytes DATA words stand for under type. REG_NONE takes no word, REG_MULTI_SZ one or more,
// the others exactly one. false with the reason in problem when they do not make a value.
bool EncodeValue(DWORD type, const std::vector<std::string> &words, std::string &bytes, std::string &problem);

// The value on one line, as a human reads it.
std::string ShowValue(DWORD type, std::string_view bytes);

// The value as a JSON value, written by json.
void WriteValueJson(mfpjson::JsonWriter &json, DWORD type, std::string_view bytes);

}  // namespace mfpctl
