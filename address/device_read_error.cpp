/*
 * Maps a device request's status to a Windows error code: the listed statuses first, then the rest
 * by their sign.
 */
#include "address/device_read_error.h"

#include "address/snmp_classes.h"

namespace mfpaddress {

DWORD DeviceReadError(int requestStatus)
{
    switch (requestStatus) {
    case SNMP_CLASS_SUCCESS: return ERROR_SUCCESS;
    case SNMP_CLASS_TIMEOUT: return ERROR_TIMEOUT;
    case SNMP_ERROR_NO_SUCH_NAME:
    case SNMP_CLASS_NO_SUCH_OBJECT:
    case SNMP_CLASS_NO_SUCH_INSTANCE:
    case SNMP_CLASS_END_OF_MIB_VIEW: return ERROR_NOT_FOUND;
    case SNMP_CLASS_INVALID:
    case SNMP_CLASS_BAD_RESPONSE: return ERROR_INVALID_DATA;
    case kWalkRowBoundReached: return ERROR_MORE_DATA;
    }
    // For unlisted statuses, a positive one gives ERROR_BAD_NET_RESP and zero or a negative one
    // gives ERROR_NETWORK_UNREACHABLE.
    if (requestStatus > 0) return ERROR_BAD_NET_RESP;
    return ERROR_NETWORK_UNREACHABLE;
}

}  // namespace mfpaddress
