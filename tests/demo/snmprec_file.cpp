/*
 * Parses and checks snmprec lines of the form identifier|type|value, where the identifier is a
 * dotted list of unsigned 32-bit numbers. ParseRecord splits a line at its first two bars and
 * parses the identifier with ParseOid. CheckValueForType then tests a value against its type code,
 * returning an empty string when it fits and a reason otherwise. ReadLines throws when the file
 * cannot be opened.
 */
#include "snmprec_file.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace demotest {

namespace {

bool IsDigits(const std::string &text)
{
    if (text.empty()) return false;
    for (unsigned char c : text)
        if (!std::isdigit(c)) return false;
    return true;
}

template <typename Number> bool ParsesAs(const std::string &text)
{
    Number number{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars must use up the whole text: "12a" stops early, "+5" is refused because from_chars
    // takes no plus sign, and "-1" fails for unsigned types.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool IsDottedQuad(const std::string &text)
{
    auto oid = ParseOid(text);
    if (!oid || oid->size() != 4) return false;
    for (auto part : *oid)
        if (part > 255) return false;
    return true;
}

bool IsHexOfWholeBytes(const std::string &text)
{
    if (text.size() % 2 != 0) return false;
    for (unsigned char c : text)
        if (!std::isxdigit(c)) return false;
    return true;
}

}  // namespace

std::optional<Oid> ParseOid(const std::string &text)
{
    Oid oid;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // IsDigits rejects the empty parts left by leading, trailing or doubled dots, as well as
        // signs. ParsesAs rejects values above 4294967295, such as 99999999999.
        if (!IsDigits(part) || !ParsesAs<std::uint32_t>(part)) return std::nullopt;
        oid.push_back(static_cast<std::uint32_t>(std::stoul(part)));
        if (dot == std::string::npos) return oid;
        start = dot + 1;
    }
}

std::optional<SnmprecRecord> ParseRecord(const std::string &line, int lineNumber)
{
    std::size_t first = line.find('|');
    if (first == std::string::npos) return std::nullopt;
    std::size_t second = line.find('|', first + 1);
    if (second == std::string::npos) return std::nullopt;
    SnmprecRecord record;
    record.lineNumber = lineNumber;
    record.oidText = line.substr(0, first);
    record.type = line.substr(first + 1, second - first - 1);
    // The value is everything after the second bar, so it may itself contain bars.
    record.value = line.substr(second + 1);
    auto oid = ParseOid(record.oidText);
    // An empty identifier fails in ParseOid. The type only has to be non-empty here; whether it is
    // known is left to CheckValueForType.
    if (!oid || record.type.empty()) return std::nullopt;
    record.oid = *oid;
    return record;
}

std::vector<std::string> ReadLines(const std::filesystem::path &path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string CheckValueForType(const std::string &type, const std::string &value)
{
    if (type == "2") return ParsesAs<std::int32_t>(value) ? "" : "not a 32-bit integer";
    if (type == "4") return value.find('\n') == std::string::npos ? "" : "holds a line break";
    // Any hex digits in either case are allowed, but the count must be even: "0ff" fails, "00ff"
    // passes.
    if (type == "4x") return IsHexOfWholeBytes(value) ? "" : "not hexadecimal with an even number of digits";
    if (type == "6") return ParseOid(value) ? "" : "not an object identifier";
    if (type == "64") return IsDottedQuad(value) ? "" : "not an IPv4 address";
    if (type == "65" || type == "66" || type == "67")
        return ParsesAs<std::uint32_t>(value) ? "" : "not an unsigned 32-bit number";
    // Any code not listed above, such as 99, ends up here.
    return "unknown type";
}

}  // namespace demotest
