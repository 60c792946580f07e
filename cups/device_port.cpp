#include "device_port.h"

#include <arpa/inet.h>
#include <cups/cups.h>

#include <algorithm>
#include <cctype>

#include "queue_text.h"
#include "common/ascii_case.h"

namespace mfpcups {

namespace {

// Longest port name the spooler and the resolver carry whole.
constexpr size_t kMaxPortName = 255;
// Longest host kept in a TCP/IP port, leaving room for "IP_" and a numbered suffix in its name.
constexpr size_t kMaxHost = 200;
constexpr size_t kMaxScheme = 32;

bool IsSchemeText(const std::string &scheme)
{
    if (scheme.empty() || scheme.size() > kMaxScheme || !std::isalpha(static_cast<unsigned char>(scheme[0])))
        return false;
    return std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// Host names and addresses only: letters, digits, '.', '-', '_', and ':' and '%' of IPv6
// addresses with their zone. Anything else could not stand in a port's key name or be looked up.
bool IsHostText(const std::string &host)
{
    if (host.empty() || host.size() > kMaxHost) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == ':' || c == '%';
    });
}

bool IsNumericAddress(const std::string &host)
{
    unsigned char scratch[16];
    return inet_pton(AF_INET, host.c_str(), scratch) == 1 || inet_pton(AF_INET6, host.c_str(), scratch) == 1;
}

// True when the authority at the start of text ("host:port/...", "[v6]:port") names a port.
bool AuthorityHasPort(const std::string &text)
{
    const std::string authority = text.substr(0, text.find_first_of("/?#"));
    const size_t hostEnd = authority.rfind(']');
    return authority.find(':', hostEnd == std::string::npos ? 0 : hostEnd) != std::string::npos;
}

std::optional<DevicePort> TcpIpPort(const std::string &uri, const std::string &scheme, std::string &problem)
{
    char parsedScheme[33], user[256], host[256], resource[1024];
    int portNumber = 0;
    // The options after '?' are the backend's (waiteof, format, ...); nothing here uses them.
    const std::string withoutOptions = uri.substr(0, uri.find('?'));
    const http_uri_status_t status =
        httpSeparateURI(HTTP_URI_CODING_MOST, withoutOptions.c_str(), parsedScheme, sizeof parsedScheme, user,
                        sizeof user, host, sizeof host, &portNumber, resource, sizeof resource);
    if (status < HTTP_URI_STATUS_OK) {
        problem = "the device URI cannot be read (" + std::string(httpURIStatusString(status)) + ")";
        return std::nullopt;
    }
    DevicePort port;
    port.host = host;
    if (!IsHostText(port.host)) {
        problem = "the device URI names no usable host";
        return std::nullopt;
    }
    port.hostIsAddress = IsNumericAddress(port.host);
    // httpSeparateURI fills in a port of its own when the URI names none.
    const bool givenPort = AuthorityHasPort(uri.substr(scheme.size() + 3));
    if (scheme == "socket") {
        port.kind = PortKind::kTcpRaw;
        port.portNumber = givenPort && portNumber > 0 ? static_cast<unsigned>(portNumber) : kRawPortNumber;
        return port;
    }
    port.kind = PortKind::kTcpLpr;
    port.portNumber = givenPort && portNumber > 0 ? static_cast<unsigned>(portNumber) : kLprPortNumber;
    std::string queue = resource;
    while (!queue.empty() && queue.front() == '/') queue.erase(queue.begin());
    if (queue.empty() || queue.size() > kMaxHost || HasControlCharacter(queue)) {
        problem = "the lpd device URI names no usable queue";
        return std::nullopt;
    }
    port.lprQueue = queue;
    return port;
}

}  // namespace

std::optional<DevicePort> DevicePortFor(const std::string &deviceUri, std::string &problem)
{
    if (deviceUri.size() > kMaxDeviceUri) {
        problem = "the device URI is over " + std::to_string(kMaxDeviceUri) + " bytes long";
        return std::nullopt;
    }
    if (HasControlCharacter(deviceUri)) {
        problem = "the device URI holds control characters";
        return std::nullopt;
    }
    const size_t colon = deviceUri.find(':');
    const std::string scheme =
        colon == std::string::npos ? std::string() : mfpcommon::AsciiLowerCopy(deviceUri.substr(0, colon));
    if (!IsSchemeText(scheme)) {
        problem = "the device URI has no scheme";
        return std::nullopt;
    }
    const std::string rest = deviceUri.substr(colon);  // ":..." after the scheme
    if (scheme == "socket" || scheme == "lpd") {
        if (rest.rfind("://", 0) != 0) {
            problem = "the device URI names no host";
            return std::nullopt;
        }
        return TcpIpPort(deviceUri, scheme, problem);
    }
    DevicePort port;
    if (scheme == "http" || scheme == "https" || scheme == "ipp" || scheme == "ipps") {
        if (rest.rfind("://", 0) != 0 || rest.size() == 3) {
            problem = "the device URI names no host";
            return std::nullopt;
        }
        port.kind = PortKind::kUrl;
        port.name = (scheme == "http" || scheme == "ipp" ? "http" : "https") + rest;
        if (port.name.size() > kMaxPortName) {
            problem = "the device URI is too long for a port name (" + std::to_string(kMaxPortName) + " bytes)";
            return std::nullopt;
        }
        return port;
    }
    port.kind = PortKind::kOther;
    port.name = "CUPS " + scheme + " device";
    return port;
}

bool SameTcpIpPort(const DevicePort &a, const DevicePort &b)
{
    return a.kind == b.kind && a.portNumber == b.portNumber && a.lprQueue == b.lprQueue &&
           mfpcommon::EqualsAsciiNoCase(a.host, b.host);
}

}  // namespace mfpcups
