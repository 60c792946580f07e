#include "install/job_command_line.h"

#include <cstring>
#include <vector>

#include "install/submission_record.h"

namespace mfpinstall {

std::optional<JobCommandLine> SplitJobCommandLine(const char *text)
{
    if (text == nullptr) return std::nullopt;
    std::vector<std::string> fields;
    const char *cursor = text;
    while (*cursor != '\0') {
        const char *comma = std::strchr(cursor, ',');
        const size_t length = comma != nullptr ? static_cast<size_t>(comma - cursor) : std::strlen(cursor);
        if (length > 0) {
            // A fourth field or an over-long one refuses the whole line.
            if (fields.size() == 3 || length > kFieldLimit) return std::nullopt;
            fields.emplace_back(cursor, length);
        }
        if (comma == nullptr) break;
        cursor = comma + 1;
    }
    if (fields.size() != 3) return std::nullopt;
    JobCommandLine line{fields[0], fields[1], fields[2]};
    if (line.submissionId.find('\\') != std::string::npos || !SubmissionKeyPath(line.submissionId)) return std::nullopt;
    return line;
}

}  // namespace mfpinstall
