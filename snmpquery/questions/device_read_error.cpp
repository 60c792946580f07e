/*
 * Maps where a device question's frame stopped, or a failed request's SNMP status, to the Windows
 * error code the question leaves as its last error.
 */
#include "snmpquery/questions/device_read_error.h"

namespace mfpquery {

DWORD FrameFailureError(FrameStatus status)
{
    switch (status) {
    case FrameStatus::PrinterUnavailable: return ERROR_INVALID_PRINTER_NAME;
    case FrameStatus::AddressUnresolved:
    case FrameStatus::NoTargetAddress: return ERROR_HOST_UNREACHABLE;
    case FrameStatus::SessionsUnusable: return ERROR_NETWORK_UNREACHABLE;
    case FrameStatus::Ready: break;
    }
    // Ready, and any status value the switch does not list, give no error.
    return ERROR_SUCCESS;
}

DWORD RequestFailureError(int snmpStatus)
{
    if (snmpStatus == SNMP_CLASS_SUCCESS) return ERROR_SUCCESS;
    return snmpStatus == SNMP_CLASS_TIMEOUT ? ERROR_TIMEOUT : ERROR_BAD_NET_RESP;
}

}  // namespace mfpquery
