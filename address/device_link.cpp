#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "address/device_link.h"
#include "address/device_read_error.h"
#include "address/snmp_sessions.h"
#include "address/vendor_oid.h"
#include "mfpwin.h"

namespace mfpaddress {

namespace {

// Longest object text: a private prefix with a dozen sub-identifiers and two indexes.
constexpr size_t kObjectTextSize = 256;

bool ObjectText(const char *baseOid, int first, int second, std::string &text)
{
    if (baseOid == nullptr || strnlen(baseOid, kObjectTextSize) >= kObjectTextSize - 24) return false;
    text = baseOid;
    if (first != -1) text = IndexedOid(text, {first});
    if (second != -1) text = IndexedOid(text, {second});
    return true;
}

// One get of the object over the link's transports; store() reads the answered binding.
int Request(DeviceLink &link, const char *baseOid, int first, int second, const std::function<bool(const Vb &)> &store)
{
    link.lastStatus = SNMP_CLASS_ERROR;
    if (link.silent) return 0;
    std::string text;
    if (!ObjectText(baseOid, first, second, text)) return 0;
    SocketScope sockets;
    SessionPair sessions(link.ipv6 != 0);
    if (!sessions.UdpUsable() && !sessions.IpxUsable()) return 0;
    Pdu pdu;
    pdu += Vb(Oid(text.c_str()));
    // The device counts as silent when every transport tried timed out.
    bool tried = false;
    bool allTimedOut = true;
    auto send = [&](Snmp &session) {
        const int result = session.get(pdu, link.target);
        tried = true;
        allTimedOut = allTimedOut && result == SNMP_CLASS_TIMEOUT;
        return result;
    };
    int status = SNMP_CLASS_ERROR;
    if (link.ipxMode == 1 && sessions.IpxUsable()) status = send(sessions.Ipx());
    if (status != SNMP_CLASS_SUCCESS && sessions.UdpUsable()) status = send(sessions.Udp());
    link.lastStatus = status;
    if (status != SNMP_CLASS_SUCCESS) {
        if (tried && allTimedOut) link.silent = true;
        return 0;
    }
    Vb answer;
    pdu.get_vb(answer, 0);
    return store(answer) ? 1 : 0;
}

// Counts a read that stored its value, or keeps why the first one that did not failed. A request
// not sent to a silent device failed for want of an answer.
int Counted(DeviceLink &link, int stored)
{
    if (stored == 1)
        ++link.stored;
    else if (link.firstReadError == 0)
        link.firstReadError = link.silent && link.lastStatus == SNMP_CLASS_ERROR ? static_cast<DWORD>(ERROR_TIMEOUT)
                                                                                 : LastReadError(link);
    return stored;
}

}  // namespace

int ReadDeviceInteger(DeviceLink &link, const char *baseOid, int first, int second, long &value)
{
    const int stored = Request(link, baseOid, first, second, [&](const Vb &answer) {
        long read = 0;
        if (answer.get_value(read) != SNMP_CLASS_SUCCESS) return false;
        value = read;
        return true;
    });
    return Counted(link, stored);
}

int ReadDeviceText(DeviceLink &link, const char *baseOid, int first, int second, char (&text)[kDeviceTextSize])
{
    const int stored = Request(link, baseOid, first, second, [&](const Vb &answer) {
        char read[kDeviceTextSize] = {};
        if (answer.get_value(read, sizeof read) != SNMP_CLASS_SUCCESS) return false;
        std::memcpy(text, read, sizeof read);
        return true;
    });
    return Counted(link, stored);
}

DWORD LastReadError(const DeviceLink &link)
{
    return link.lastStatus == SNMP_CLASS_SUCCESS ? ERROR_INVALID_DATA : DeviceReadError(link.lastStatus);
}

}  // namespace mfpaddress
