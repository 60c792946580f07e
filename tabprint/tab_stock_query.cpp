#include "tabprint/tab_stock_query.h"

#include <array>
#include <cstring>
#include <memory>

#include "address/column_walk.h"
#include "address/device_read_error.h"
#include "address/snmp_classes.h"
#include "address/snmp_sessions.h"
#include "address/vendor_oid.h"

namespace mfptabprint {
namespace {

// Each get-next waits at most 3 seconds.
constexpr unsigned long kTimeoutHundredths = 300;

std::string ColumnOid(int column)
{
    return mfpaddress::IndexedOid(mfpaddress::VendorOid("2.3.50.1.3.23.1.1"), {column});
}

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

    Pdu pdu;
    const mfpaddress::ColumnWalkEnd counted = mfpaddress::WalkColumn(
        ColumnOid(2).c_str(), pdu, [&](Pdu &request) { return counting.get_next(request, target); },
        [](const Vb &) { return true; });
    if (counted.status == mfpaddress::kWalkRowBoundReached) {
        // More tab papers than a walk reads: no list rather than a cut one.
        query.deviceAnswered = false;
        query.readError = mfpaddress::DeviceReadError(counted.status);
        query.failed = true;
        return query;
    }
    const int rows = counted.rows;
    if (counted.status != SNMP_CLASS_SUCCESS || rows == 0) {
        // An empty table is an answer; a count that got no answer (or could not be sent) is not,
        // and an answer with an error status tells nothing about the table.
        const DWORD error = mfpaddress::DeviceReadError(counted.status);
        query.deviceAnswered = error != ERROR_TIMEOUT && error != ERROR_NETWORK_UNREACHABLE;
        if (error != ERROR_NOT_FOUND) query.readError = error;
        query.failed = true;
        return query;
    }

    std::vector<DeviceTabStock> records(static_cast<size_t>(rows));
    const CTarget columnTarget(target);
    Snmp reading(sessionStatus, 0, false);
    const std::array columns{2, 3, 5, 6, 7, 8, 9};
    for (const int column : columns) {
        int row = 0;
        const int status =
            mfpaddress::WalkColumn(
                ColumnOid(column).c_str(), pdu, [&](Pdu &request) { return reading.get_next(request, columnTarget); },
                [&](const Vb &answer) {
                    StoreColumn(records[static_cast<size_t>(row)], column, answer);
                    return ++row < rows;
                })
                .status;
        // A column shorter than the count leaves the rest of its fields as they are; only a
        // failed request means the device did not answer.
        if (status == SNMP_CLASS_SUCCESS) continue;
        if (query.deviceAnswered) {
            query.deviceAnswered = false;
            query.readError = mfpaddress::DeviceReadError(status);
        }
        // A request that got no answer means the device has fallen silent: the columns left are
        // not asked (each would wait out its own timeouts) and count as unanswered.
        if (status == SNMP_CLASS_TIMEOUT) break;
    }
    if (!query.deviceAnswered) query.failed = true;
    query.records = std::move(records);
    return query;
}

}  // namespace mfptabprint
