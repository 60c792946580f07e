/*
 * Drains the job submission records that the hand-off leaves under the current user's Submissions
 * key. TakeSubmissions lists the record ids first, then reads each record's "Printer" and
 * "Address" with ReadValue. DecodeSubmission sorts a record as complete, still being written or
 * unusable, and every record not still being written is deleted. EscapeControls makes the taken
 * text printable on one line.
 */
#include "submissions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "install/submission_record.h"
#include "mfpwin.h"

namespace jobwatch {

namespace {

RecordValue ReadValue(HKEY key, const char *name)
{
    RecordValue value;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first query only learns the size; a missing value leaves present false.
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return value;
    value.present = true;
    value.type = type;
    // Values longer than kValueReadLimit are read only in part and marked cut.
    value.cut = size > kValueReadLimit;
    std::string bytes(value.cut ? kValueReadLimit : size, '\0');
    DWORD read = static_cast<DWORD>(bytes.size());
    const LSTATUS status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(bytes.data()), &read);
    // ERROR_MORE_DATA means the value outgrew the buffer, so it is treated as cut.
    if (status == ERROR_MORE_DATA) {
        value.cut = true;
    } else if (status != ERROR_SUCCESS) {
        // Gone between the two reads: as if absent (the next pass sees what is left).
        return RecordValue{};
    } else {
        bytes.resize(read);
    }
    value.type = type;
    value.bytes = std::move(bytes);
    return value;
}

// The value's text, or why it is none.
bool Text(const char *name, const RecordValue &value, std::string &text, std::string &reason)
{
    if (value.type != REG_SZ) {
        reason = "\"" + std::string(name) + "\" is not text (type " + std::to_string(value.type) + ")";
        return false;
    }
    // Text ends at the first NUL within the bytes read, so the terminator is not counted.
    const size_t length = strnlen(value.bytes.data(), value.bytes.size());
    // 259 characters pass, and 260 or any cut value fail.
    if (value.cut || length >= kTextLimit) {
        reason = "\"" + std::string(name) + "\" is longer than " + std::to_string(kTextLimit - 1) + " characters";
        return false;
    }
    text.assign(value.bytes.data(), length);
    return true;
}

}  // namespace

DecodedRecord DecodeSubmission(const std::string &id, const RecordValue &printer, const RecordValue &address)
{
    DecodedRecord decoded;
    if (!printer.present) return decoded;
    // Once Printer is present, every early return below leaves the record unusable.
    decoded.state = RecordState::Unusable;
    if (!address.present) {
        decoded.reason = "\"Printer\" without \"Address\"";
        return decoded;
    }
    Submission submission{id, {}, {}};
    if (!Text("Printer", printer, submission.printer, decoded.reason) ||
        !Text("Address", address, submission.address, decoded.reason))
        return decoded;
    decoded.state = RecordState::Complete;
    decoded.submission = std::move(submission);
    return decoded;
}

Pass TakeSubmissions()
{
    Pass pass;
    const std::string parent = std::string(mfpinstall::kSubmissionsParent) + "\\" + mfpinstall::kSubmissionsKey;
    HKEY submissions = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, parent.c_str(), 0, KEY_ALL_ACCESS, &submissions) != ERROR_SUCCESS) return pass;
    // Ids are gathered before any deletion, because deleting while enumerating by index would
    // shift the indexes and skip records.
    std::vector<std::string> ids;
    char name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(submissions, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        ids.emplace_back(name, length);
    }
    for (const std::string &id : ids) {
        HKEY record = nullptr;
        if (RegOpenKeyExA(submissions, id.c_str(), 0, KEY_READ, &record) != ERROR_SUCCESS) continue;
        const RecordValue printer = ReadValue(record, "Printer");
        const RecordValue address = ReadValue(record, "Address");
        RegCloseKey(record);
        DecodedRecord decoded = DecodeSubmission(id, printer, address);
        if (decoded.state == RecordState::BeingWritten) continue;
        // Delete results are not checked; the record is reported either way.
        RegDeleteTreeA(submissions, id.c_str());
        RegDeleteKeyA(submissions, id.c_str());
        if (decoded.state == RecordState::Complete)
            pass.taken.push_back(std::move(decoded.submission));
        else
            pass.removed.push_back({id, std::move(decoded.reason)});
    }
    RegCloseKey(submissions);
    return pass;
}

std::string EscapeControls(const std::string &text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only bytes below 0x20 and 0x7f are escaped, and bytes from 0x80 up pass through
        // unchanged.
        if (byte >= 0x20 && byte != 0x7f) {
            escaped += c;
            continue;
        }
        char code[5];
        // A newline becomes "\x0a", whose four characters and terminator fill code exactly.
        std::snprintf(code, sizeof code, "\\x%02x", byte);
        escaped += code;
    }
    return escaped;
}

}  // namespace jobwatch
