/*
 * Converts registry values between the words typed on the command line, the bytes the registry
 * stores, and the text or JSON printed. The kTypes table gives each known type its name and says
 * whether it may be set; ValueTypeName and ParseValueType look types up in it. EncodeValue builds
 * stored bytes with ParseRegistryNumber, ParseHexBytes and ListItems. ShowValue and WriteValueJson
 * read them back with TextOf, StoredItems, NumberOf and HexOf, and fall back to hexadecimal when
 * the bytes do not fit the type. Numbers are little-endian both ways.
 */
#include "registry_value.h"
#include "common/ascii_case.h"

#include <cstdint>

namespace mfpctl {

namespace {

// settable false keeps a type out of ParseValueType, while ValueTypeName still names it.
struct TypeEntry {
    DWORD type;
    const char *name;
    bool settable;
};

constexpr TypeEntry kTypes[] = {
    {REG_NONE, "REG_NONE", true},           {REG_SZ, "REG_SZ", true},
    {REG_EXPAND_SZ, "REG_EXPAND_SZ", true}, {REG_BINARY, "REG_BINARY", true},
    {REG_DWORD, "REG_DWORD", true},         {REG_DWORD_BIG_ENDIAN, "REG_DWORD_BIG_ENDIAN", false},
    {REG_LINK, "REG_LINK", false},          {REG_MULTI_SZ, "REG_MULTI_SZ", true},
    {REG_QWORD, "REG_QWORD", true},
};

// Gives -1 for any other character. ParseRegistryNumber also uses it for decimal and rejects
// digits at or above the base.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends one byte per pair of digits. ',', ' ' and ':' are allowed only between pairs, so "0a,ff"
// and "0a ff" both give 0x0a 0xff, while "0,aff" and an odd digit count fail. Empty text gives no
// bytes and succeeds.
bool ParseHexBytes(const std::string &text, std::string &bytes)
{
    int high = -1;
    for (char c : text) {
        if (c == ',' || c == ' ' || c == ':') {
            if (high >= 0) return false;  // a separator inside a pair
            continue;
        }
        const int digit = HexDigit(c);
        if (digit < 0) return false;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    return high < 0;
}

// The items of a list: each word, split again at every \0.
std::vector<std::string> ListItems(const std::vector<std::string> &words)
{
    // For example, the words {"a\0b", "c"} give "a", "b", "c", and "a\0" gives "a" and an empty
    // item. Empty items are kept here; EncodeValue drops them.
    std::vector<std::string> items;
    for (const std::string &word : words) {
        size_t start = 0;
        while (true) {
            // Looks for the two characters backslash and zero, not a NUL byte, which is why start
            // moves on by 2.
            const size_t separator = word.find("\\0", start);
            items.push_back(word.substr(start, separator == std::string::npos ? std::string::npos : separator - start));
            if (separator == std::string::npos) break;
            start = separator + 2;
        }
    }
    return items;
}

// Items of stored list data: up to the empty item that ends the list.
std::vector<std::string> StoredItems(std::string_view data)
{
    // Stops at the first empty item, that is at a double NUL, or at the end of the data. So
    // "a\0b\0\0" gives "a" and "b", and data lacking its final NUL still yields its last item.
    std::vector<std::string> items;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\0', start);
        if (end == std::string_view::npos) end = data.size();
        if (end == start) break;
        items.emplace_back(data.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// The text up to the first NUL, or all of it when there is none.
std::string TextOf(std::string_view data) { return std::string(data.substr(0, data.find('\0'))); }

// Two lowercase digits per byte, high nibble first: the byte 0xAF becomes "af".
std::string HexOf(std::string_view data)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (char c : data) {
        out.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
        out.push_back(kDigits[static_cast<unsigned char>(c) & 0xf]);
    }
    return out;
}

// The number of a REG_DWORD or REG_QWORD of the right size.
bool NumberOf(DWORD type, std::string_view data, uint64_t &number)
{
    // Little-endian: the loop runs from the last byte to the first, so 10 00 00 00 is 16. Data of
    // the wrong size gives false, and callers then show it in hexadecimal.
    const size_t size = type == REG_DWORD ? 4 : type == REG_QWORD ? 8 : 0;
    if (size == 0 || data.size() != size) return false;
    number = 0;
    for (size_t i = size; i-- > 0;) number = (number << 8) | static_cast<unsigned char>(data[i]);
    return true;
}

}  // namespace

// Searches kTypes, settable or not; a type not in the table is named by its decimal code after
// "REG_".
std::string ValueTypeName(DWORD type)
{
    for (const auto &entry : kTypes)
        if (entry.type == type) return entry.name;
    return "REG_" + std::to_string(type);
}

// Compares, ignoring ASCII case, with the full name and with the name past its four-character
// "REG_" prefix. So "dword", "REG_DWORD" and "Reg_Dword" all give REG_DWORD, while REG_LINK is
// refused.
bool ParseValueType(const std::string &text, DWORD &type)
{
    for (const auto &entry : kTypes) {
        if (!entry.settable) continue;
        if (mfpcommon::EqualsAsciiNoCase(text, entry.name) || mfpcommon::EqualsAsciiNoCase(text, entry.name + 4)) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

// Hexadecimal only when something follows "0x", so "0x" alone is read as decimal and fails on the
// 'x'. Empty text fails too. A leading zero stays decimal: "010" is ten. The check before each
// step keeps number*base+digit within limit. With limit 4294967295 and number 429496729, the digit
// 5 passes because (4294967295-5)/10 is 429496729, while 6 fails because (4294967295-6)/10 is
// 429496728.
bool ParseRegistryNumber(const std::string &text, unsigned long long limit, unsigned long long &number)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const size_t start = hex ? 2 : 0;
    if (text.size() == start) return false;
    const unsigned base = hex ? 16 : 10;
    number = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) return false;
        if (number > (limit - static_cast<unsigned>(digit)) / base) return false;
        number = number * base + static_cast<unsigned>(digit);
    }
    return true;
}

bool ParseDword(const std::string &text, DWORD &value)
{
    unsigned long long number = 0;
    if (!ParseRegistryNumber(text, 0xffffffffULL, number)) return false;
    value = static_cast<DWORD>(number);
    return true;
}

// Clears bytes first, so a failure never leaves a partial value from an earlier call.
bool EncodeValue(DWORD type, const std::vector<std::string> &words, std::string &bytes, std::string &problem)
{
    bytes.clear();
    const std::string typeName = ValueTypeName(type);
    if (type == REG_NONE) {
        if (words.empty()) return true;
        problem = "REG_NONE takes no DATA";
        return false;
    }
    if (type == REG_MULTI_SZ) {
        if (words.empty()) {
            problem = "REG_MULTI_SZ takes one or more DATA words";
            return false;
        }
        // Empty items are dropped and each remaining item ends with a NUL; the NUL pushed after
        // the loop ends the list. So {"a", "", "b"} gives "a\0b\0\0".
        for (const std::string &item : ListItems(words))
            if (!item.empty()) bytes += item + '\0';
        bytes.push_back('\0');
        return true;
    }
    if (words.size() != 1) {
        problem = typeName + " takes exactly one DATA word";
        return false;
    }
    const std::string &text = words[0];
    switch (type) {
    case REG_SZ:
    // A string is stored with its terminating NUL.
    case REG_EXPAND_SZ: bytes = text + '\0'; return true;
    case REG_DWORD:
    case REG_QWORD: {
        const bool isDword = type == REG_DWORD;
        unsigned long long number = 0;
        if (!ParseRegistryNumber(text, isDword ? 0xffffffffULL : ~0ULL, number)) {
            problem = "'" + text + "' is not a number from 0 to " + (isDword ? "4294967295" : "18446744073709551615") +
                      " (decimal or 0x-hexadecimal)";
            return false;
        }
        // Little-endian: 0x0102 as REG_DWORD gives 02 01 00 00.
        for (int i = 0; i < (isDword ? 4 : 8); ++i) bytes.push_back(static_cast<char>((number >> (8 * i)) & 0xff));
        return true;
    }
    case REG_BINARY:
        if (!ParseHexBytes(text, bytes)) {
            problem = "'" + text + "' is not pairs of hexadecimal digits (e.g. 0aff or 0a,ff)";
            return false;
        }
        return true;
    }
    // Reached by any type the switch does not handle, such as those ParseValueType refuses.
    problem = typeName + " cannot be set";
    return false;
}

// A list is joined with the two characters \0, the separator ListItems splits at, so the shown
// text can be given back to set as one DATA word.
std::string ShowValue(DWORD type, std::string_view bytes)
{
    uint64_t number = 0;
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return TextOf(bytes);
    case REG_MULTI_SZ: {
        std::string joined;
        for (const auto &item : StoredItems(bytes)) joined += (joined.empty() ? "" : "\\0") + item;
        return joined;
    }
    case REG_DWORD:
    case REG_QWORD:
        if (NumberOf(type, bytes, number)) return std::to_string(number);
        return HexOf(bytes);
    }
    return HexOf(bytes);
}

// Only numbers of the exact size become JSON numbers. Others break out of the switch and, like
// every unnamed type, become a hexadecimal string.
void WriteValueJson(mfpjson::JsonWriter &json, DWORD type, std::string_view bytes)
{
    uint64_t number = 0;
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: json.String(TextOf(bytes)); return;
    case REG_MULTI_SZ:
        json.BeginArray();
        for (const auto &item : StoredItems(bytes)) json.String(item);
        json.EndArray();
        return;
    case REG_DWORD:
    case REG_QWORD:
        if (NumberOf(type, bytes, number)) {
            json.Unsigned(number);
            return;
        }
        break;
    }
    json.String(HexOf(bytes));
}

}  // namespace mfpctl
