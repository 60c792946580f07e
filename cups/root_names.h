// Where the sync keeps what it makes in the root, and how it marks what it made. A printer made
// by a sync carries the printer data "CUPS Server" (the server it came from) and "CUPS SNMP
// Community" (the community the sync last wrote, so that a community the administrator set is
// told apart and kept); a port it made carries the value "CUPS Server" in its key.
#pragma once

#include <string>

#include "common/ascii_case.h"

namespace mfpcups {

constexpr const char *kPrintersKey = "SYSTEM\\CurrentControlSet\\Control\\Print\\Printers";
constexpr const char *kPortsKey = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports";
constexpr const char *kDriversKey =
    "SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows x64\\Drivers\\Version-3";

constexpr const char *kServerMark = "CUPS Server";
constexpr const char *kSyncedCommunityMark = "CUPS SNMP Community";
constexpr const char *kCommunityData = "SNMP Community";

// Longest local printer name the spooler holds, and longest key name of the registry.
constexpr size_t kMaxPrinterName = 220;
constexpr size_t kMaxKeyName = 255;
// Longest comment, location or driver text taken from a queue.
constexpr size_t kMaxQueueText = 1023;

// Printer, port and driver names compare as the registry compares them: ignoring letter case.
struct CaseLess {
    bool operator()(const std::string &a, const std::string &b) const
    {
        return mfpcommon::CompareAsciiNoCase(a, b) < 0;
    }
};

inline bool SameName(const std::string &a, const std::string &b) { return mfpcommon::EqualsAsciiNoCase(a, b); }

}  // namespace mfpcups
