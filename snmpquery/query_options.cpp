/*
 * Builds each question's DeviceQueryOptions and decides from the session results whether a query
 * goes on. RowOf keeps each question's choices in a compact Row, and QueryOptionsFor copies that
 * row into the options, leaving reportConnectionFailure empty for the caller.
 * DeviceQuery::OpenSessions later passes sessionFailure to JudgeSessions together with the two
 * sessions' usability.
 */
#include "snmpquery/query_options.h"

namespace mfpquery {

namespace {

struct Row {
    HandleRule handle;
    SessionFailure sessions;
    TargetAddressRule target;
    std::optional<unsigned long> timeout;
    SendPolicy send;
    // Defaults to Stop, so only the rows that name Continue differ; IsUserAccountenforced is the
    // only one that does.
    AddressFailure address = AddressFailure::Stop;
};

constexpr TargetAddressRule kIpAuto{TargetForm::Ip, TargetForm::Auto};
constexpr TargetAddressRule kAutoAuto{TargetForm::Auto, TargetForm::Auto};
constexpr TargetAddressRule kIpIp{TargetForm::Ip, TargetForm::Ip};
constexpr TargetAddressRule kAutoIp{TargetForm::Auto, TargetForm::Ip};
constexpr TargetAddressRule kByLength{TargetForm::ByLength, TargetForm::ByLength};
// The third field is cutZone: with it false, the zone suffix after '%' stays in the address text
// given to GenAddress.
constexpr TargetAddressRule kAutoUncut{TargetForm::Auto, TargetForm::Auto, false};

Row RowOf(QueryQuestion question)
{
    using enum HandleRule;
    using enum SessionFailure;
    using enum SendPolicy;
    switch (question) {
    case QueryQuestion::GetMFPModel: return {Kept, Silent, kIpAuto, 300, IpxThenUdp};
    case QueryQuestion::AbvPrinterCheck: return {Dropped, UdpOnlySilent, kByLength, 300, IpxThenUdp};
    // Its first object goes over the mode transport only; the question says so per request.
    case QueryQuestion::IsDeptCodeEnforced: return {Dropped, Message, kAutoAuto, 300, IpxThenUdp};
    case QueryQuestion::IsConfirmDialogEnforced: return {Dropped, Message, kIpIp, 300, ModeTransportOnly};
    case QueryQuestion::IsUserAccountenforced:
        return {Dropped, QueryContinues, kIpAuto, 300, ModeTransportOnly, AddressFailure::Continue};
    case QueryQuestion::IsBlackFreeModeEnabled: return {Dropped, Message, kIpIp, 300, ModeTransportOnly};
    case QueryQuestion::IsPrivPasswordEncryptEnabled: return {Dropped, Message, kIpIp, 300, ModeTransportOnly};
    case QueryQuestion::GetBoxInfo: return {Kept, Silent, kAutoAuto, 300, IpxThenUdp};
    case QueryQuestion::GetBoxInfo9x: return {NoHandle, Silent, kAutoUncut, 300, IpxThenUdp};
    // No timeout means the target keeps the layer's default; GetBoxStatusEx, GetHSPStatusEx and
    // CheckBoxPassword run this way.
    case QueryQuestion::GetBoxStatusEx: return {Dropped, Silent, kAutoAuto, std::nullopt, IpxThenUdp};
    case QueryQuestion::GetHSPStatusEx: return {Dropped, Silent, kAutoAuto, std::nullopt, ModeTransportOnly};
    case QueryQuestion::IsValidDeptCodeQnt: return {Dropped, QueryContinues, kAutoAuto, 300, IpxThenUdp};
    case QueryQuestion::GetAdvancedProfileStrings: return {Dropped, Message, kAutoIp, 300, IpxThenUdp};
    case QueryQuestion::CheckBoxPassword: return {Dropped, Silent, kAutoAuto, std::nullopt, ModeTransportOnly};
    }
    // A value outside the enum gets the same row as GetMFPModel.
    return {Kept, Silent, kIpAuto, 300, IpxThenUdp};
}

}  // namespace

SessionVerdict JudgeSessions(SessionFailure rule, bool udpUsable, bool ipxUsable)
{
    // Example with UDP unusable and IPX usable: Silent and Message proceed without a message,
    // while UdpOnlySilent stops; with both unusable, only QueryContinues proceeds, and it shows
    // the message first.
    const bool bothUnusable = !udpUsable && !ipxUsable;
    switch (rule) {
    case SessionFailure::Silent: return {!bothUnusable, false};
    case SessionFailure::UdpOnlySilent: return {udpUsable, false};
    case SessionFailure::Message: return {!bothUnusable, bothUnusable};
    case SessionFailure::QueryContinues: return {true, bothUnusable};
    }
    // Reached only for a value outside the enum, and it behaves as Silent.
    return {!bothUnusable, false};
}

DeviceQueryOptions QueryOptionsFor(QueryQuestion question)
{
    const Row row = RowOf(question);
    DeviceQueryOptions options;
    options.handleOn9x = row.handle;
    options.sessionFailure = row.sessions;
    options.target = row.target;
    options.timeout = row.timeout;
    options.sendPolicy = row.send;
    options.addressFailure = row.address;
    return options;
}

}  // namespace mfpquery
