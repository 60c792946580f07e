#include "snmpquery/questions/profile_requests.h"

#include "address/device_link.h"

namespace mfpquery {

namespace {

// A link of its own per request: the silence rule is the question's (ProfileDevice), not the
// link's, which would give up after the first row that times out.
template <typename Request> int Ask(ProfileDevice &device, Request request)
{
    if (device.silent) {
        device.lastFailure = ERROR_TIMEOUT;
        return 0;
    }
    mfpaddress::DeviceLink link{device.target};
    link.ipxMode = device.ipxMode;
    link.ipv6 = device.ipv6 ? 1 : 0;
    const int stored = request(link);
    if (link.silent) {
        device.silent = !device.answeredOnce || device.lastTimedOut;
        device.lastTimedOut = true;
    } else {
        device.answeredOnce = true;
        device.lastTimedOut = false;
    }
    if (stored == 0) device.lastFailure = mfpaddress::LastReadError(link);
    return stored;
}

}  // namespace

int ReadProfileText(ProfileDevice &device, const char *object, char (&text)[kProfileTextSize])
{
    return Ask(device,
               [&](mfpaddress::DeviceLink &link) { return mfpaddress::ReadDeviceText(link, object, -1, -1, text); });
}

int ReadProfileInteger(ProfileDevice &device, const char *object, int &value)
{
    return Ask(device, [&](mfpaddress::DeviceLink &link) {
        long read = 0;
        if (mfpaddress::ReadDeviceInteger(link, object, -1, -1, read) == 0) return 0;
        value = static_cast<int>(read);
        return 1;
    });
}

}  // namespace mfpquery
