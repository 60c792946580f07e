// The command line of the job-monitor hand-off: "printer,submission ID,brand code".
#pragma once

#include <optional>
#include <string>

namespace mfpinstall {

struct JobCommandLine {
    std::string printer;
    std::string submissionId;
    std::string brandCode;
};

// Longest field: each is copied into a 260-byte buffer with its terminator.
inline constexpr size_t kFieldLimit = 259;

// Splits the text at every comma, empty fields skipped. Exactly three fields, none longer than
// kFieldLimit, and a submission ID that names one registry key (no backslash, short enough for
// the record's key path) give the command line; anything else gives nothing. The caller's text
// is not changed.
std::optional<JobCommandLine> SplitJobCommandLine(const char *text);

}  // namespace mfpinstall
