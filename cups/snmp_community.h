// The SNMP community CUPS itself uses for its network backends: the first "Community" line of
// snmp.conf in the CUPS configuration directory (CUPS_SERVERROOT, else /etc/cups).
#pragma once

#include <string>

namespace mfpcups {

// "public" when the file or the line is missing, or the value is not a usable community.
std::string CupsSnmpCommunity();

// The path of the snmp.conf CupsSnmpCommunity reads.
std::string CupsSnmpConfPath();

}  // namespace mfpcups
