/*
 * Walks one table column with get-next requests, reusing a single binding in pdu: each answer
 * becomes the next request. The walk stops at the first answer outside the column, at an answer
 * not after the one before it, or at a failed request. It also stops at the row bound or when the
 * visitor returns false.
 */
#include "address/column_walk.h"

#include "address/device_read_error.h"

namespace mfpaddress {

namespace {

bool EndsTheColumn(int status) { return status == SNMP_ERROR_NO_SUCH_NAME || status == SNMP_CLASS_END_OF_MIB_VIEW; }

}  // namespace

ColumnWalkEnd WalkColumn(const char *columnOid, Pdu &pdu, const GetNextRequest &request,
                         const std::function<bool(const Vb &)> &visit)
{
    const Oid column(columnOid);
    pdu.trim(pdu.get_vb_count());
    pdu += Vb(column);
    Oid previous = column;
    ColumnWalkEnd end;
    for (;;) {
        const int status = request(pdu);
        if (status != SNMP_CLASS_SUCCESS) {
            if (!EndsTheColumn(status)) end.status = status;
            return end;
        }
        Vb answer;
        pdu.get_vb(answer, 0);
        const Oid &returned = answer.get_oid();
        if (!returned.StartsWith(column) || returned.len() <= column.len() || !(previous < returned)) return end;
        // The bound is checked before a row is counted, so a column of exactly 1000 rows that then
        // ends still returns success.
        if (end.rows == kWalkRowsMax) {
            end.status = kWalkRowBoundReached;
            return end;
        }
        ++end.rows;
        if (!visit(answer)) return end;
        previous = returned;
        pdu.set_vb(answer, 0);
    }
}

}  // namespace mfpaddress
