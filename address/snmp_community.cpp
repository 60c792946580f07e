/*
 * Sets the target's read community from the printer's "SNMP Community" text value and returns 1.
 * When the value cannot be read as text, it returns 0 and leaves the target unchanged.
 */
#include "address/snmp_community.h"

#include "address/printer_record.h"

namespace mfpaddress {

int ReadSnmpCommunity(CTarget &target, HANDLE printer)
{
    char community[260];
    if (!ReadPrinterText(printer, "SNMP Community", community)) return 0;
    target.set_readcommunity(OctetStr(community));
    return 1;
}

}  // namespace mfpaddress
