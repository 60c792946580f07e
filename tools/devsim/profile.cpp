/*
 * Turns .snmprec text into typed object values for the simulated device. ParseOid and
 * ParseTypedValue check one field each; ReadProfileRecords splits each line into "OID|type|value",
 * parses both parts and keeps the written text beside the parsed values. LoadProfile runs the
 * reader and folds the records into the object map. On any bad line no map is built.
 */
#include "profile.h"
#include "line_file.h"

#include <arpa/inet.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace devsim {

bool ParseOid(const std::string &text, OidValue &oid)
{
    // On a false return oid may still hold the sub-identifiers parsed before the bad part.
    oid.clear();
    // One leading dot is allowed, as in ".1.3.6"; "." alone leaves oid empty and fails at the end.
    size_t pos = text.size() > 0 && text[0] == '.' ? 1 : 0;
    while (pos < text.size()) {
        size_t end = text.find('.', pos);
        std::string part = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // Each part is 1 to 10 decimal digits, so "1..3", "1.-2" and "1. 2" are refused.
        if (part.empty() || part.size() > 10 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        unsigned long value = std::strtoul(part.c_str(), nullptr, 10);
        // Ten digits reach 9999999999, so each part is also held to 32 bits.
        if (value > 0xFFFFFFFFUL) return false;
        oid.push_back(value);
        if (end == std::string::npos) break;
        pos = end + 1;
        // A trailing dot, as in "1.3.", is refused here rather than ending the loop quietly.
        if (pos == text.size()) return false;
    }
    return !oid.empty() && oid.size() <= 128;
}

std::string FormatOid(const OidValue &oid)
{
    std::string text;
    for (size_t i = 0; i < oid.size(); ++i) {
        // The output has no leading dot, so ".1.3" parsed and formatted gives "1.3".
        if (i) text += '.';
        text += std::to_string(oid[i]);
    }
    return text;
}

static bool ParseHex(const std::string &text, std::vector<unsigned char> &bytes)
{
    // Two digits make one byte, so "0aFF" gives 0x0a 0xff and an odd length is refused.
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
            return false;
        bytes.push_back(static_cast<unsigned char>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
    }
    return true;
}

static bool ParseNumber(const std::string &text, long long low, long long high, long long &value)
{
    if (text.empty()) return false;
    errno = 0;
    char *end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    // The end check refuses "12x", and errno catches values strtoll cannot hold before the range
    // test runs.
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

bool ParseTypedValue(const std::string &typedValue, ObjectValue &value, std::string &error)
{
    // Only the first bar splits, so "4|a|b" is an octet string holding "a|b".
    size_t bar = typedValue.find('|');
    if (bar == std::string::npos) {
        error = "expected type|value";
        return false;
    }
    std::string type = typedValue.substr(0, bar);
    std::string text = typedValue.substr(bar + 1);
    // The value is reset so that no field of an earlier value survives.
    value = ObjectValue{};
    long long number = 0;
    if (type == "2") {
        value.tag = 0x02;
        // The comma expression sets error and then returns false.
        if (!ParseNumber(text, INT32_MIN, INT32_MAX, number)) return error = "bad integer", false;
        value.integer = static_cast<long>(number);
    } else if (type == "4") {
        value.tag = 0x04;
        value.bytes.assign(text.begin(), text.end());
    } else if (type == "4x" || type == "68x" || type == "64x") {
        // The three hex forms give tags 0x04, 0x44 and 0x40.
        value.tag = type == "4x" ? 0x04 : type == "68x" ? 0x44 : 0x40;
        if (!ParseHex(text, value.bytes)) return error = "bad hex string", false;
    } else if (type == "5") {
        value.tag = 0x05;
    } else if (type == "6") {
        value.tag = 0x06;
        if (!ParseOid(text, value.oid)) return error = "bad object identifier", false;
    } else if (type == "64") {
        value.tag = 0x40;
        in_addr address{};
        // The four bytes are taken as in_addr holds them, in network order.
        if (inet_pton(AF_INET, text.c_str(), &address) != 1) return error = "bad IP address", false;
        const auto *raw = reinterpret_cast<const unsigned char *>(&address);
        value.bytes.assign(raw, raw + 4);
    } else if (type == "65" || type == "66" || type == "67") {
        // "65" gives 0x41, "66" gives 0x42 and "67" gives 0x43, from the type's second digit.
        value.tag = static_cast<unsigned char>(0x41 + (type[1] - '5'));
        if (!ParseNumber(text, 0, UINT32_MAX, number)) return error = "bad unsigned 32-bit number", false;
        value.integer = static_cast<long>(number);
    } else if (type == "70") {
        value.tag = 0x46;
        errno = 0;
        char *end = nullptr;
        value.counter64 = std::strtoull(text.c_str(), &end, 10);
        // strtoull accepts a leading minus and negates the value, so '-' is refused explicitly.
        if (text.empty() || errno != 0 || *end != '\0' || text[0] == '-') return error = "bad counter64", false;
    } else {
        error = "unknown type '" + type + "'";
        return false;
    }
    return true;
}

bool ReadProfileRecords(const std::string &path, std::vector<ProfileRecord> &records, std::string &error)
{
    records.clear();
    int lineNumber = 0;
    return ForEachLine(
        path,
        [&](const std::string &line) -> std::string {
            ++lineNumber;
            if (line.empty() || line[0] == '#') return {};
            ProfileRecord record;
            record.lineNumber = lineNumber;
            record.line = line;
            const size_t bar = line.find('|');
            if (bar == std::string::npos) return "not a record of the form OID|type|value";
            record.oidText = line.substr(0, bar);
            if (!ParseOid(record.oidText, record.oid)) return "bad object identifier";
            const std::string typedValue = line.substr(bar + 1);
            const size_t typeBar = typedValue.find('|');
            if (typeBar == std::string::npos) return "not a record of the form OID|type|value";
            record.type = typedValue.substr(0, typeBar);
            record.text = typedValue.substr(typeBar + 1);
            std::string why;
            // The whole "type|value" is parsed again here, while record.type and record.text keep
            // the two parts as written.
            if (!ParseTypedValue(typedValue, record.value, why)) return why;
            records.push_back(std::move(record));
            return {};
        },
        error);
}

bool LoadProfile(const std::string &path, Profile &profile, std::string &error)
{
    std::vector<ProfileRecord> records;
    if (!ReadProfileRecords(path, records, error)) return false;
    // The map is not cleared, and a later record for the same object replaces an earlier one.
    for (auto &record : records) profile[record.oid] = std::move(record.value);
    return true;
}

}  // namespace devsim
