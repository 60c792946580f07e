/*
 * Converts between command-line words and typed printer-data bytes. ParseTypedValue resolves a
 * type name against kTypes and encodes the DATA words, using ParseDword and ParseHexBytes.
 * FormatValue and ValueTypeName turn stored bytes and type codes back into text. Strings are
 * stored with their terminating zero, REG_MULTI_SZ as zero-terminated items plus a final zero, and
 * REG_DWORD as its four bytes.
 */
#include "printer_data_format.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace mfpctl {

namespace {

struct TypeEntry {
    const char *name;
    DWORD type;
};

// The lookup for both directions: a type missing here is shown as "type N" and rejected by
// ParseTypedValue.
constexpr TypeEntry kTypes[] = {
    {"REG_SZ", REG_SZ},       {"REG_EXPAND_SZ", REG_EXPAND_SZ}, {"REG_MULTI_SZ", REG_MULTI_SZ},
    {"REG_DWORD", REG_DWORD}, {"REG_BINARY", REG_BINARY},
};

}  // namespace

bool ParseDword(const std::string &text, DWORD &value)
{
    // A leading minus is rejected because strtoull would accept it and wrap the value around.
    if (text.empty() || text[0] == '-') return false;
    errno = 0;
    char *end = nullptr;
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, hex ? 16 : 10);
    // Examples: "0x48" gives 72; "12abc" fails on the trailing text; "0x100000000" fails as more
    // than 32 bits.
    if (errno != 0 || *end != '\0' || parsed > 0xFFFFFFFFull) return false;
    value = static_cast<DWORD>(parsed);
    return true;
}

namespace {

// Separators are dropped across all words, so "0a:1b 2c" gives the bytes 0a 1b 2c; an odd digit
// count fails.
bool ParseHexBytes(const Arguments &words, std::vector<BYTE> &data)
{
    std::string digits;
    for (const auto &word : words)
        for (char c : word)
            if (c != ' ' && c != ',' && c != ':') digits.push_back(c);
    if (digits.size() % 2 != 0) return false;
    for (size_t at = 0; at < digits.size(); at += 2) {
        char *end = nullptr;
        const std::string pair = digits.substr(at, 2);
        const long byte = std::strtol(pair.c_str(), &end, 16);
        // strtol would accept a sign such as "+f", so signs and x are refused explicitly.
        if (*end != '\0' || pair.find_first_of("+-xX") != std::string::npos) return false;
        data.push_back(static_cast<BYTE>(byte));
    }
    return true;
}

// Text from offset from up to the first zero byte, or to the end of data when there is none.
std::string TextOf(const std::vector<BYTE> &data, size_t from = 0)
{
    const char *begin = reinterpret_cast<const char *>(data.data()) + from;
    return std::string(begin, strnlen(begin, data.size() - from));
}

}  // namespace

std::string ValueTypeName(DWORD type)
{
    for (const auto &entry : kTypes)
        if (entry.type == type) return entry.name;
    return "type " + std::to_string(type);
}

bool ParseTypedValue(const std::string &typeName, const Arguments &dataWords, DWORD &type, std::vector<BYTE> &data,
                     std::string &error)
{
    const TypeEntry *found = nullptr;
    for (const auto &entry : kTypes)
        if (strcasecmp(typeName.c_str(), entry.name) == 0 || strcasecmp(typeName.c_str(), entry.name + 4) == 0)
            found = &entry;
    if (!found) {
        error = "unknown value type '" + typeName + "' (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_BINARY)";
        return false;
    }
    type = found->type;
    data.clear();
    if (type == REG_MULTI_SZ) {
        // Example: the words "a" and "bc" give a\0bc\0, and the final push adds the closing \0.
        for (const auto &word : dataWords) data.insert(data.end(), word.c_str(), word.c_str() + word.size() + 1);
        data.push_back(0);
        return true;
    }
    if (type == REG_BINARY) {
        if (!ParseHexBytes(dataWords, data)) {
            error = "binary data must be pairs of hexadecimal digits, e.g. 0a1b2c";
            return false;
        }
        return true;
    }
    // The remaining types (DWORD, SZ, EXPAND_SZ) take exactly one word.
    if (dataWords.size() != 1) {
        error = ValueTypeName(type) + " takes exactly one DATA word";
        return false;
    }
    if (type == REG_DWORD) {
        DWORD value = 0;
        if (!ParseDword(dataWords[0], value)) {
            error = "'" + dataWords[0] + "' is not a number from 0 to 4294967295";
            return false;
        }
        data.resize(sizeof value);
        std::memcpy(data.data(), &value, sizeof value);
        return true;
    }
    // REG_SZ and REG_EXPAND_SZ are stored with their terminating zero.
    data.assign(dataWords[0].c_str(), dataWords[0].c_str() + dataWords[0].size() + 1);
    return true;
}

std::string FormatValue(DWORD type, const std::vector<BYTE> &data)
{
    if (type == REG_SZ || type == REG_EXPAND_SZ) return TextOf(data);
    // Shown as a number only when exactly four bytes are present; any other size falls through to
    // hex.
    if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
        DWORD value = 0;
        std::memcpy(&value, data.data(), sizeof value);
        return std::to_string(value);
    }
    if (type == REG_MULTI_SZ) {
        std::string joined;
        for (size_t at = 0; at < data.size();) {
            const std::string entry = TextOf(data, at);
            // An empty item ends the list, which is how the closing double zero stops the loop.
            if (entry.empty()) break;
            joined += (joined.empty() ? "" : ", ") + entry;
            at += entry.size() + 1;
        }
        return joined;
    }
    // Binary and all other types: two lowercase hex digits per byte.
    std::string hex;
    char pair[3];
    for (BYTE byte : data) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

}  // namespace mfpctl
