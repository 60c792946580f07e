// .reg files: the reader of every accepted form (UTF-16LE, UTF-8, REGEDIT4), on any bytes. A
// file is either refused with a message or gives changes that name a root and a bounded key
// path without NULs or line breaks.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "registry/reg_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using mfpwin::registry::RegFileChange;
    const auto parse = mfpwin::registry::ParseRegFile(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!parse.ok) {
        if (parse.error.empty() || !parse.changes.empty()) std::abort();
        return 0;
    }
    for (const RegFileChange &change : parse.changes) {
        if (change.root == nullptr || change.names.size() > MFP_REG_MAX_KEY_DEPTH) std::abort();
        for (const std::string &name : change.names)
            if (name.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos) std::abort();
        if (change.kind != RegFileChange::kSetValue && !change.data.empty()) std::abort();
    }
    return 0;
}
