#include "snmpquery/questions/profile_requests.h"

#include "devcfg/device_link.h"

namespace mfpquery {

namespace {

// A link of its own per request: a row that times out does not silence the rows after it.
mfpdevcfg::DeviceLink LinkFor(const ProfileDevice &device)
{
    mfpdevcfg::DeviceLink link{device.target};
    link.ipxMode = device.ipxMode;
    link.ipv6 = device.ipv6 ? 1 : 0;
    return link;
}

}  // namespace

int ReadProfileText(const ProfileDevice &device, const char *object, char (&text)[kProfileTextSize])
{
    mfpdevcfg::DeviceLink link = LinkFor(device);
    return mfpdevcfg::ReadDeviceText(link, object, -1, -1, text);
}

int ReadProfileInteger(const ProfileDevice &device, const char *object, int &value)
{
    mfpdevcfg::DeviceLink link = LinkFor(device);
    long read = 0;
    if (mfpdevcfg::ReadDeviceInteger(link, object, -1, -1, read) == 0) return 0;
    value = static_cast<int>(read);
    return 1;
}

}  // namespace mfpquery
