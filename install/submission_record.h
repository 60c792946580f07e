// The record of one handed-off job below the current user's key, and the event that tells the
// job monitor about it.
#pragma once

#include <optional>
#include <string>

namespace mfpinstall {

inline constexpr const char *kJobMonitorEvent = "KVJOBWATCH_MONITOR_DOCUMENT";
inline constexpr const char *kSubmissionsParent = "Software\\Varnak Orbel";
inline constexpr const char *kSubmissionsKey = "Submissions";
// Size of the key path buffer, terminator included.
inline constexpr size_t kKeyPathSize = 272;

// "Software\Varnak Orbel\Submissions\<id>", or nothing when it does not fit kKeyPathSize.
std::optional<std::string> SubmissionKeyPath(const std::string &submissionId);

// Creates the key (if absent) and writes "Address", then "Printer". False when the key cannot
// be created or a value cannot be written.
bool WriteSubmissionRecord(const std::string &submissionId, const std::string &printer, const std::string &address);

}  // namespace mfpinstall
