// The IPX device lookup: a device found by name among the services the SAP name service
// advertises, each asked over SNMP for its name object.
#pragma once

#include "address/snmp_classes.h"

namespace mfpaddress {

// How the SAP query is worded: 1 + NT when the Novell SAP name provider is listed, 4 when the
// NWLink transport is, 3 + NT otherwise (NT: 1 on the Windows NT family, else 0).
int ProbeSapNameService();

// Walks the advertised SAP services of type 0x0923 in order and stops at the first device whose
// name object equals name (letter case ignored): 1 and its address as the SNMP layer prints
// it ("NNNNNNNN-NNNNNNNNNNNN") in output (at least 260 bytes); 0 when none of the first
// kWalkRowsMax services matches.
int FindIpxDeviceByName(const char *name, char *output);

// Whether the device at the address answers the name object (one get over a UDP session, the
// layer's default timeout and community) with a text equal to name, ignoring case. Sets the IPX
// mode flag from the address.
bool DeviceNameMatches(const GenAddress &address, const char *name);

}  // namespace mfpaddress
