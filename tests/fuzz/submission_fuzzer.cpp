// Submission records: the two values of a record below the monitor's key as any writer may have
// left them (type, bytes, length), and the hand-off's command line. A record is taken only with
// two bounded texts; the monitor's text output of any value holds no control character.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "install/job_command_line.h"
#include "mfpwin.h"
#include "tools/jobwatch/submissions.h"

namespace {

// Takes the next part of the input up to a 0xFF byte (or the end).
std::string_view Next(std::string_view &input)
{
    const size_t end = input.find('\xff');
    const std::string_view part = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return part;
}

jobwatch::RecordValue Value(uint8_t flags, std::string_view bytes)
{
    static constexpr unsigned long kTypes[] = {REG_SZ,    REG_SZ,       REG_EXPAND_SZ, REG_BINARY,
                                               REG_DWORD, REG_MULTI_SZ, REG_NONE,      REG_QWORD};
    jobwatch::RecordValue value;
    value.present = (flags & 1) != 0;
    value.type = kTypes[(flags >> 1) & 7];
    value.cut = (flags & 0x10) != 0;
    value.bytes.assign(bytes.substr(0, jobwatch::kValueReadLimit));
    return value;
}

void CheckEscaped(const std::string &text)
{
    const std::string escaped = jobwatch::EscapeControls(text);
    if (escaped.size() > 4 * text.size()) std::abort();
    for (const char c : escaped)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2) return 0;
    std::string_view input(reinterpret_cast<const char *>(data + 2), size - 2);
    const std::string id(Next(input));
    const jobwatch::RecordValue printer = Value(data[0], Next(input));
    const jobwatch::RecordValue address = Value(data[1], Next(input));
    const jobwatch::DecodedRecord record = jobwatch::DecodeSubmission(id, printer, address);
    if (record.state == jobwatch::RecordState::Complete) {
        for (const std::string *text : {&record.submission.printer, &record.submission.address})
            if (text->size() >= jobwatch::kTextLimit || text->find('\0') != std::string::npos) std::abort();
        CheckEscaped(record.submission.printer);
        CheckEscaped(record.submission.address);
    } else if (record.state == jobwatch::RecordState::Unusable && record.reason.empty()) {
        std::abort();
    }
    CheckEscaped(id);

    // The rest as the hand-off's command line.
    const std::string commandLine(input);
    if (const auto fields = mfpinstall::SplitJobCommandLine(commandLine.c_str())) {
        if (fields->printer.size() > mfpinstall::kFieldLimit || fields->submissionId.size() > mfpinstall::kFieldLimit ||
            fields->brandCode.size() > mfpinstall::kFieldLimit || fields->submissionId.find('\\') != std::string::npos)
            std::abort();
    }
    return 0;
}
