// Device URIs of CUPS queues and the ports they become.
#include <gtest/gtest.h>

#include "device_port.h"

using mfpcups::DevicePortFor;
using mfpcups::PortKind;

namespace {

// One expected DevicePortFor result. Fields that do not apply to a kind are expected empty, false
// or 0.
struct PortCase {
    const char *uri;
    PortKind kind;
    const char *name;  // kUrl, kOther
    const char *host;  // TCP/IP kinds
    // True for numeric IPv4 or IPv6 hosts, false for host names.
    bool hostIsAddress;
    unsigned portNumber;
    const char *lprQueue;
};

TEST(DevicePort, EachSchemeBecomesThePortTheResolverReads)
{
    // The cases show the port-number defaults (9100 for socket, 515 for lpd) and that IPv6
    // brackets and query strings are dropped. ipp and ipps map to http and https, the scheme is
    // matched case-insensitively, and any other scheme becomes "CUPS <scheme> device".
    const PortCase cases[] = {
        {"socket://10.0.0.5", PortKind::kTcpRaw, "", "10.0.0.5", true, 9100, ""},
        {"socket://10.0.0.5:9101", PortKind::kTcpRaw, "", "10.0.0.5", true, 9101, ""},
        {"socket://printer.example.com:9100?waitof=false", PortKind::kTcpRaw, "", "printer.example.com", false, 9100,
         ""},
        {"socket://[fe80::1]", PortKind::kTcpRaw, "", "fe80::1", true, 9100, ""},
        {"socket://[2001:db8::7]:9102", PortKind::kTcpRaw, "", "2001:db8::7", true, 9102, ""},
        {"lpd://10.0.0.5/queue1", PortKind::kTcpLpr, "", "10.0.0.5", true, 515, "queue1"},
        {"lpd://printer1:1515/raw?format=l", PortKind::kTcpLpr, "", "printer1", false, 1515, "raw"},
        {"ipp://printer1:631/ipp/print", PortKind::kUrl, "http://printer1:631/ipp/print", "", false, 0, ""},
        {"ipps://printer1/ipp/print", PortKind::kUrl, "https://printer1/ipp/print", "", false, 0, ""},
        {"IPP://[fe80::1]:631/ipp", PortKind::kUrl, "http://[fe80::1]:631/ipp", "", false, 0, ""},
        {"http://printer1/ipp", PortKind::kUrl, "http://printer1/ipp", "", false, 0, ""},
        {"https://printer1:443/ipp", PortKind::kUrl, "https://printer1:443/ipp", "", false, 0, ""},
        {"usb://VARNAK/Lumora%20940?serial=X1", PortKind::kOther, "CUPS usb device", "", false, 0, ""},
        {"dnssd://Lumora%20940._ipp._tcp.local/?uuid=1", PortKind::kOther, "CUPS dnssd device", "", false, 0, ""},
        {"file:///dev/null", PortKind::kOther, "CUPS file device", "", false, 0, ""},
        {"hp:/net/Printer?ip=10.0.0.9", PortKind::kOther, "CUPS hp device", "", false, 0, ""},
    };
    for (const PortCase &c : cases) {
        SCOPED_TRACE(c.uri);
        std::string problem;
        // problem is an out-parameter that is only read for the failure message.
        const auto port = DevicePortFor(c.uri, problem);
        ASSERT_TRUE(port.has_value()) << problem;
        EXPECT_EQ(port->kind, c.kind);
        EXPECT_EQ(port->name, c.name);
        EXPECT_EQ(port->host, c.host);
        EXPECT_EQ(port->hostIsAddress, c.hostIsAddress);
        EXPECT_EQ(port->portNumber, c.portNumber);
        EXPECT_EQ(port->lprQueue, c.lprQueue);
        // A name with ':' or '/' would send the resolver to a host named after the scheme.
        if (c.kind == PortKind::kOther) {
            EXPECT_EQ(port->name.find_first_of(":/"), std::string::npos);
        }
    }
}

// Each case must both be refused and give a reason containing the expected words.
TEST(DevicePort, UnusableUrisAreRefusedWithAReason)
{
    // 1100 bytes of host alone puts the whole URI over the 1023-byte limit.
    const std::string overLong = "socket://" + std::string(1100, 'a');
    // A valid ipp URI whose http form would be too long for a port name.
    const std::string longUrl = "ipp://printer1/" + std::string(300, 'p');
    // 309 bytes, under the 1023 limit, so the refusal comes from the host's length.
    const std::string longHost = "socket://" + std::string(300, 'h');
    const struct {
        std::string uri;
        const char *reason;
    } cases[] = {
        {overLong, "over 1023 bytes"},
        {"socket://10.0.0.5\n:9100", "control characters"},
        {std::string("lpd://10.0.0.5/q\x7f", 18), "control characters"},
        {"printer1", "no scheme"},
        {"9100://printer1", "no scheme"},
        {"socket:printer1", "no host"},
        {"socket://", "no usable host"},
        {"socket://bad\\host:9100", "no usable host"},
        {"socket://bad%2Fhost", "no usable host"},
        {longHost, "no usable host"},
        {"lpd://10.0.0.5", "no usable queue"},
        {"lpd://10.0.0.5/", "no usable queue"},
        {"ipp://", "no host"},
        {longUrl, "too long for a port name"},
    };
    // A case whose reason text is absent fails only the second check, which prints the actual
    // problem.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.uri);
        std::string problem;
        EXPECT_FALSE(DevicePortFor(c.uri, problem).has_value());
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
}

}  // namespace
