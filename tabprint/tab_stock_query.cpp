#include "tabprint/tab_stock_query.h"

#include <array>
#include <cstring>
#include <memory>

#include "address/device_read_error.h"
#include "address/snmp_classes.h"
#include "address/snmp_sessions.h"
#include "address/vendor_oid.h"

namespace mfp::tabprint {
namespace {

// Each get-next waits at most 3 seconds.
constexpr unsigned long kTimeoutHundredths = 300;

std::string ColumnOid(int column) { return mfpaddress::VendorOid("2.3.50.1.3.23.1.1." + std::to_string(column)); }

int ReadInteger(const Vb &vb)
{
    int value = 0;
    return vb.get_value(value) == SNMP_CLASS_SUCCESS ? value : 0;
}

void StoreColumn(DeviceTabStock &record, int column, const Vb &vb)
{
    switch (column) {
    case 2: record.kind = ReadInteger(vb); break;
    case 3: {
        const char *printable = vb.get_printable_value();
        record.name.assign(printable, strnlen(printable, kTabStockNameMax));
        break;
    }
    case 5: record.tabsPerBank = ReadInteger(vb); break;
    case 6: record.column6 = ReadInteger(vb); break;
    case 7: record.column7 = ReadInteger(vb); break;
    case 8: record.column8 = ReadInteger(vb); break;
    case 9: record.imageShift = ReadInteger(vb); break;
    default: break;
    }
}

// One get-next from the binding in pdu; the answer replaces it. True while the answer lies in
// the column (its printable identifier holds the column's) and moves forward.
bool NextInColumn(Snmp &session, const CTarget &target, Pdu &pdu, const std::string &column, int &status, Vb &answer)
{
    Vb asked;
    pdu.get_vb(asked, 0);
    status = session.get_next(pdu, target);
    if (status != SNMP_CLASS_SUCCESS) return false;
    pdu.get_vb(answer, 0);
    return std::strstr(answer.get_oid().get_printable(), column.c_str()) != nullptr &&
           asked.get_oid() < answer.get_oid();
}

}  // namespace

TabStockQuery QueryDeviceTabStock(const std::string &address, bool ipx)
{
    TabStockQuery query;
    if (address.empty()) {
        query.failed = true;
        query.readError = ERROR_HOST_UNREACHABLE;
        return query;
    }
    mfpaddress::SocketScope sockets;
    CTarget target;
    if (ipx)
        target.set_address(IpxAddress(address.c_str()));
    else
        target.set_address(IpAddress(address.c_str()));
    target.set_timeout(kTimeoutHundredths);
    int sessionStatus = 0;
    Snmp counting(sessionStatus, 0, false);
    query.deviceAnswered = true;

    const std::string kindColumn = ColumnOid(2);
    Pdu pdu;
    pdu += Vb(Oid(kindColumn.c_str()));
    int status = 0;
    int rows = 0;
    Vb answer;
    while (NextInColumn(counting, target, pdu, kindColumn, status, answer)) {
        if (rows == mfpaddress::kWalkRowsMax) {
            // More tab papers than a walk reads: no list rather than a cut one.
            query.deviceAnswered = false;
            query.readError = mfpaddress::DeviceReadError(mfpaddress::kWalkRowBoundReached);
            query.failed = true;
            return query;
        }
        ++rows;
    }
    if (status != SNMP_CLASS_SUCCESS || rows == 0) {
        // An empty table is an answer (also the end of the agent's objects, noSuchName or
        // endOfMibView); a count that got no answer (or could not be sent) is not, and an
        // answer with another error status tells nothing about the table.
        const DWORD error = mfpaddress::DeviceReadError(status);
        query.deviceAnswered = error != ERROR_TIMEOUT && error != ERROR_NETWORK_UNREACHABLE;
        if (error != ERROR_NOT_FOUND) query.readError = error;
        query.failed = true;
        return query;
    }

    std::vector<DeviceTabStock> records(static_cast<size_t>(rows));
    const CTarget columnTarget(target);
    Snmp reading(sessionStatus, 0, false);
    const std::array columns{2, 3, 5, 6, 7, 8, 9};
    for (size_t index = 0; index < columns.size(); ++index) {
        const int column = columns[index];
        const std::string columnOid = ColumnOid(column);
        pdu.trim(pdu.get_vb_count());
        pdu += Vb(Oid(columnOid.c_str()));
        int row = 0;
        while (NextInColumn(reading, columnTarget, pdu, columnOid, status, answer) && row < rows) {
            StoreColumn(records[static_cast<size_t>(row)], column, answer);
            ++row;
        }
        // The request after the last counted row may run past the table (or the agent's last
        // object); only a failure before every row was read means the device did not answer.
        if (status != SNMP_CLASS_SUCCESS && row < rows && query.deviceAnswered) {
            query.deviceAnswered = false;
            query.readError = mfpaddress::DeviceReadError(status);
        }
        // A request that got no answer means the device has fallen silent: the columns left are
        // not asked (each would wait out its own timeouts) and count as unanswered.
        if (status == SNMP_CLASS_TIMEOUT) {
            if (index + 1 < columns.size() && query.deviceAnswered) {
                query.deviceAnswered = false;
                query.readError = ERROR_TIMEOUT;
            }
            break;
        }
    }
    if (!query.deviceAnswered) query.failed = true;
    query.records = std::move(records);
    return query;
}

}  // namespace mfp::tabprint
