/*
 * Classifies and repairs address texts with plain character scans, and uses inet_pton only to tell
 * whether a text is an IPv6 literal. NeedsIPv6Repair ties the parts together. A text must first
 * pass LooksLikeIPv6 and must not already parse as IPv6 once its zone index is dropped. It must
 * then parse after RestoreIPv6Literal has cut it at its first dot and turned its hyphens into
 * colons.
 */
#include "address/address_text.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstring>
#include <string>

namespace mfpaddress {

static bool HasTwo(const char *text, char c)
{
    const char *first = std::strchr(text, c);
    // The second search starts just past the first hit, so one occurrence is never counted twice:
    // "a:b" is false and "a:b:c" is true.
    return first != nullptr && std::strchr(first + 1, c) != nullptr;
}

bool LooksLikeIPv6(const char *text)
{
    if (text == nullptr) return false;
    return HasTwo(text, ':') || HasTwo(text, '-');
}

bool IsDottedQuad(const char *text)
{
    if (text == nullptr) return false;
    const std::string copy(text, strnlen(text, 259));
    int groups = 0;
    size_t at = 0;
    // The loop runs once more at the end of the text so that the last group is read. An empty text
    // yields one empty group and zero groups, so the result is false.
    while (at <= copy.size()) {
        size_t dot = copy.find('.', at);
        if (dot == std::string::npos) dot = copy.size();
        const std::string group = copy.substr(at, dot - at);
        at = dot + 1;
        if (group.empty()) continue;
        if (++groups > 4 || group.size() > 3) return false;
        for (char c : group)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        if (std::stoi(group) > 255) return false;
    }
    return groups >= 1;
}

bool IsDottedQuadShape(const char *text)
{
    if (text == nullptr) return false;
    const size_t length = strnlen(text, 254);
    if (length < 6 || length > 15) return false;
    int dots = 0;
    int digitRun = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (digitRun == 0) return false;
            ++dots;
            digitRun = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            if (++digitRun > 3) return false;
        } else {
            return false;
        }
    }
    return dots == 3;
}

void RestoreIPv6Literal(char *text)
{
    if (text == nullptr) return;
    if (char *dot = std::strchr(text, '.')) *dot = '\0';
    for (char *c = text; *c; ++c)
        if (*c == '-') *c = ':';
}

static bool IsIPv6Literal(const std::string &text)
{
    const std::string withoutZone = text.substr(0, text.find('%'));
    in6_addr parsed{};
    return inet_pton(AF_INET6, withoutZone.c_str(), &parsed) == 1;
}

bool NeedsIPv6Repair(const char *text)
{
    if (!LooksLikeIPv6(text)) return false;
    const std::string original(text, strnlen(text, kAddressSize - 1));
    if (IsIPv6Literal(original)) return false;
    std::string repaired = original;
    RestoreIPv6Literal(repaired.data());
    repaired.resize(std::strlen(repaired.c_str()));
    return IsIPv6Literal(repaired);
}

}  // namespace mfpaddress
