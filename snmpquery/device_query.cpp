/*
 * Runs one device question from a printer name to SNMP answers. Open first resets the per-query
 * state. It then reads the printer record through a PrinterInUse held for the whole query,
 * resolves the address and sets the thread's IPX mode flag. Last, it opens the session pair and
 * builds the target; each failing step closes what was opened and returns its QueryStatus. Get and
 * WalkColumn reuse one Pdu whose single binding is replaced on each request, and Send copies
 * binding 0 into answer_ for the readers. Close only resets members, so it also works before Open
 * or a second time.
 */
#include "snmpquery/device_query.h"

#include <cstdio>
#include <cstring>

#include "address/address_text.h"
#include "address/brand_code.h"
#include "address/column_walk.h"
#include "address/ipx_mode.h"
#include "address/printer_record.h"
#include "address/resolve_device_address.h"
#include "address/snmp_community.h"
#include "address/transport_choice.h"
#include "address/windows_version.h"
#include "common/bounded_copy.h"

namespace mfpquery {

using mfpaddress::kAddressSize;

DeviceQuery::DeviceQuery(DeviceQueryOptions options) : options_(std::move(options)) {}

DeviceQuery::~DeviceQuery() { Close(); }

// Kept always passes the caller's handle on, Dropped passes it everywhere but the Windows 9x
// family, and NoHandle never does; the final return covers a value outside the enum.
bool DeviceQuery::UseCallerHandle() const
{
    switch (options_.handleOn9x) {
    case HandleRule::Kept: return true;
    case HandleRule::Dropped: return !mfpaddress::IsWindows9x();
    case HandleRule::NoHandle: return false;
    }
    return true;
}

QueryStatus DeviceQuery::Open(const char *printerName, const char *brandText, HANDLE callerHandle,
                              int *unreachableLatch)
{
    // Closing first lets one object be opened again without keeping the previous printer, sessions
    // or target, and the resets make FirstFailure and Address describe only this Open.
    Close();
    firstFailure_ = SNMP_CLASS_SUCCESS;
    std::memset(address_, 0, sizeof address_);
    printer_.emplace(UseCallerHandle() ? callerHandle : nullptr);
    mfpaddress::PrinterRecord record = printer_->ReadRecord(printerName);
    // Taken straight after the read, before later calls can change the thread's last error; the
    // open-error mapping uses it to tell a store failure from a missing printer.
    printerReadError_ = record ? ERROR_SUCCESS : GetLastError();
    const int brandCode = mfpaddress::ParseBrandCode(brandText);
    // Runs even without a record, so with AddressFailure::Continue the query still has a resolver
    // result; any nonzero result counts as unresolved below.
    resolveResult_ =
        mfpaddress::ResolveDeviceAddress(record.get(), address_, brandCode, printer_->Handle(), 1, unreachableLatch, 0);
    sockets_.emplace();
    // The record is released here, before any session is opened; only whether it was read is kept.
    const bool printerRead = record != nullptr;
    record.reset();
    const bool stop = options_.addressFailure == AddressFailure::Stop;
    if (!printerRead && stop) {
        Close();
        return QueryStatus::PrinterUnavailable;
    }
    if (resolveResult_ != 0 && stop) {
        Close();
        return QueryStatus::AddressUnresolved;
    }

    // Without an address the IPX mode flag keeps what the last query on this thread left.
    char work[kAddressSize];
    mfpcommon::CopyTextBounded(work, sizeof work, address_);
    const mfpaddress::TransportChoice choice = mfpaddress::ChooseTransport(work);
    // The flag is set only when both the read and the resolution succeeded, while ipv6_ always
    // follows the chosen transport, even for an empty address.
    if (printerRead && resolveResult_ == 0) mfpaddress::SetIpxModeFlag(choice.ipxMode);
    ipv6_ = choice.ipv6;

    if (!OpenSessions()) {
        Close();
        return QueryStatus::SessionsUnusable;
    }
    if (!BuildTarget()) {
        Close();
        return QueryStatus::NoTargetAddress;
    }
    return QueryStatus::Ready;
}

bool DeviceQuery::OpenSessions()
{
    sessions_ = std::make_unique<mfpaddress::SessionPair>(ipv6_);
    const SessionVerdict verdict =
        JudgeSessions(options_.sessionFailure, sessions_->UdpUsable(), sessions_->IpxUsable());
    if (verdict.showMessage && options_.reportConnectionFailure) options_.reportConnectionFailure();
    return verdict.proceed;
}

// The target's address by the question's form.
static void SetTargetAddress(CTarget &target, TargetForm form, const char *text, bool ipv6)
{
    switch (form) {
    case TargetForm::Ip: target.set_address(IpAddress(text)); return;
    case TargetForm::Auto: target.set_address(GenAddress(text, Address::type_auto)); return;
    case TargetForm::ByLength: {
        const size_t length = strnlen(text, kAddressSize);
        if (ipv6 || length <= 15)
            target.set_address(IpAddress(text));
        else if (mfpaddress::HasIpxLength(length))
            target.set_address(IpxAddress(text));
        return;
    }
    }
}

bool DeviceQuery::BuildTarget()
{
    const char *zone = std::strchr(address_, '%');
    char text[kAddressSize];
    mfpcommon::CopyTextBounded(text, sizeof text, address_);
    // The '%' offset found in address_ is applied to the copy, so "fe80::1%4" becomes "fe80::1".
    if (zone != nullptr && options_.target.cutZone) text[zone - address_] = '\0';
    const TargetForm form = zone != nullptr ? options_.target.withZone : options_.target.withoutZone;
    target_ = std::make_unique<CTarget>();
    SetTargetAddress(*target_, form, text, ipv6_);
    if (options_.timeout) target_->set_timeout(*options_.timeout);
    mfpaddress::ReadSnmpCommunity(*target_, PrinterHandle());
    // Only the by-length form can leave the target without an address, so only that form is
    // checked by reading the address back.
    if (form == TargetForm::ByLength) {
        GenAddress readBack;
        target_->get_address(readBack);
        return readBack.get_printable()[0] != '\0';
    }
    return true;
}

int DeviceQuery::Send(bool next, SendPolicy policy)
{
    // Before Open succeeds, or after Close, no request is built and the status is only recorded.
    if (!sessions_ || !target_) return lastStatus_ = SNMP_CLASS_SESSION_UNUSABLE;
    auto request = [&](Snmp &session) { return next ? session.get_next(pdu_, *target_) : session.get(pdu_, *target_); };
    const bool overIpx = mfpaddress::IpxModeFlag() == 1;
    int status;
    if (policy == SendPolicy::ModeTransportOnly) {
        status = request(overIpx ? sessions_->Ipx() : sessions_->Udp());
    } else if (policy == SendPolicy::UdpOnly) {
        status = request(sessions_->Udp());
    } else {
        // The error status stands for "IPX not tried", so with the flag at 0 only UDP is sent, and
        // with the flag at 1 a failed IPX request is retried once over UDP.
        status = overIpx ? request(sessions_->Ipx()) : SNMP_CLASS_ERROR;
        if (status != SNMP_CLASS_SUCCESS) status = request(sessions_->Udp());
    }
    // answer_ is reset before each copy, so it holds only what this request's Pdu carries at index
    // 0.
    answer_ = Vb();
    pdu_.get_vb(answer_, 0);
    return lastStatus_ = status;
}

int DeviceQuery::Get(const char *oid) { return Get(oid, options_.sendPolicy); }

int DeviceQuery::Get(const char *oid, SendPolicy policy)
{
    // Dropping the last binding keeps the Pdu at one binding, so each get asks exactly one object.
    if (pdu_.get_vb_count() > 0) pdu_.trim(1);
    pdu_ += Vb(Oid(oid));
    const int status = Send(false, policy);
    // Only gets record a first failure; walk failures reach LastStatus alone.
    if (status != SNMP_CLASS_SUCCESS && firstFailure_ == SNMP_CLASS_SUCCESS) firstFailure_ = status;
    return status;
}

int DeviceQuery::WalkColumn(const char *columnOid, const std::function<bool(const Vb &)> &visit)
{
    return WalkColumn(columnOid, options_.sendPolicy, visit);
}

int DeviceQuery::WalkColumn(const char *columnOid, SendPolicy policy, const std::function<bool(const Vb &)> &visit)
{
    const mfpaddress::ColumnWalkEnd end = mfpaddress::WalkColumn(
        columnOid, pdu_, [&](Pdu &) { return Send(true, policy); }, visit);
    lastStatus_ = end.status;
    return end.rows;
}

void DeviceQuery::ReadPrintable(char *buffer, size_t size) const
{
    // A null buffer or a zero size is left untouched.
    if (buffer == nullptr || size == 0) return;
    std::memset(buffer, 0, size);
    mfpcommon::CopyTextBounded(buffer, size, answer_.get_printable_value());
}

void DeviceQuery::Close()
{
    // Sessions go before the socket bracket closes, so no session outlives the layer's use.
    pdu_ = Pdu();
    target_.reset();
    sessions_.reset();
    sockets_.reset();
    // The printer goes last, after the sockets.
    printer_.reset();
}

}  // namespace mfpquery
