// The submission records that the job-monitor hand-off leaves, taken (read and deleted) by the
// monitor.
#pragma once

#include <string>
#include <vector>

namespace jobwatch {

struct Submission {
    std::string id;
    std::string printer;
    std::string address;
};

// One value of a record as the registry holds it; bytes are cut at kValueReadLimit.
struct RecordValue {
    bool present = false;
    unsigned long type = 0;
    std::string bytes;
    bool cut = false;  // the value is longer than the bytes read
};

// The longest value read from a record, and the longest text a record's value may hold (the
// hand-off writes at most 259 characters and the terminator).
inline constexpr size_t kValueReadLimit = 4096;
inline constexpr size_t kTextLimit = 260;

enum class RecordState {
    Complete,      // both values are texts: the record is taken
    BeingWritten,  // no "Printer" yet ("Address" is written first): left for the next pass
    Unusable,      // can never be taken (a value of another type or too long, "Printer" without
                   // "Address"): removed with a message
};

struct DecodedRecord {
    RecordState state = RecordState::BeingWritten;
    Submission submission;  // Complete
    std::string reason;     // Unusable: why
};

// What the record's two values make of it.
DecodedRecord DecodeSubmission(const std::string &id, const RecordValue &printer, const RecordValue &address);

struct Removed {
    std::string id;
    std::string reason;
};

struct Pass {
    std::vector<Submission> taken;
    std::vector<Removed> removed;
};

// Every complete record below the current user's "Submissions" key, each deleted once read,
// and every record that can never be taken, deleted as well. A record without "Printer" is
// still being written and is left for the next pass.
Pass TakeSubmissions();

// The text with control characters (and DEL) written as \xNN, so that a value cannot forge a
// line of the monitor's text output.
std::string EscapeControls(const std::string &text);

}  // namespace jobwatch
