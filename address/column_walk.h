// Reading one column of a device table with get-next requests, the same way for every table the
// libraries read (the document boxes, the tab papers).
#pragma once

#include <functional>

#include "address/snmp_classes.h"

namespace mfpaddress {

struct ColumnWalkEnd {
    int rows = 0;  // rows handed to the visitor
    // SNMP_CLASS_SUCCESS when the column was read to its end or the visitor stopped the walk.
    // The end of the agent's objects (noSuchName, endOfMibView) ends a column as the first
    // answer outside it does: the device has nothing more in it. Otherwise what stopped the
    // walk: the status of the request that failed, or kWalkRowBoundReached when the column went
    // on after kWalkRowsMax rows.
    int status = SNMP_CLASS_SUCCESS;
};

// Sends the request in pdu as a get-next; the answer replaces the request's binding. Returns the
// request's status.
using GetNextRequest = std::function<int(Pdu &pdu)>;

// Get-next requests from the column's identifier while each answer lies inside the column (the
// column's sub-identifiers and at least one more) and comes after the one before it (an agent
// that repeats itself would otherwise keep the walk going for ever). visit gets each row's
// binding and returns false to stop. pdu is set to the column's binding first.
ColumnWalkEnd WalkColumn(const char *columnOid, Pdu &pdu, const GetNextRequest &request,
                         const std::function<bool(const Vb &)> &visit);

}  // namespace mfpaddress
