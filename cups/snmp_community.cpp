#include "snmp_community.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "queue_text.h"
#include "common/ascii_case.h"

namespace mfpcups {

namespace {

constexpr const char *kDefaultCommunity = "public";
// Most of the file read, and the longest community taken (SNMP allows no more in practice).
constexpr std::streamsize kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxCommunity = 255;

}  // namespace

std::string CupsSnmpConfPath()
{
    const char *serverRoot = std::getenv("CUPS_SERVERROOT");
    return std::string(serverRoot && *serverRoot ? serverRoot : "/etc/cups") + "/snmp.conf";
}

std::string CupsSnmpCommunity()
{
    std::ifstream file(CupsSnmpConfPath(), std::ios::binary);
    if (!file) return kDefaultCommunity;
    std::string text(kMaxFileBytes, '\0');
    file.read(text.data(), kMaxFileBytes);
    text.resize(static_cast<size_t>(file.gcount()));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string directive, community;
        // Directive names are case-insensitive in CUPS' configuration files.
        if (!(words >> directive) || !mfpcommon::EqualsAsciiNoCase(directive, "Community")) continue;
        // The value is the rest of the line, as CUPS reads it.
        std::getline(words >> std::ws, community);
        while (!community.empty() && (community.back() == ' ' || community.back() == '\t')) community.pop_back();
        if (community.empty() || community.size() > kMaxCommunity || HasControlCharacter(community))
            return kDefaultCommunity;
        return community;
    }
    return kDefaultCommunity;
}

}  // namespace mfpcups
