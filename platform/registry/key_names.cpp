/*
 * Folds names to ASCII upper case for comparison, rejects names that cannot be stored, and splits
 * backslash-joined key paths into names within the length and depth limits.
 */
#include "key_names.h"

#include "mfpwin/registry.h"
#include "common/ascii_case.h"

namespace mfpwin::registry {

std::string FoldName(std::string_view name) { return mfpcommon::AsciiUpperCopy(name); }

// The explicit length 3 is needed: built from the literal alone, the view would stop at the
// leading NUL and be empty.
bool IsStorableName(std::string_view name) { return name.find_first_of(std::string_view("\0\r\n", 3)) == name.npos; }

LSTATUS SplitKeyPath(std::string_view path, std::vector<std::string> &names)
{
    names.clear();
    // Only one trailing backslash is stripped, so a path ending in two of them leaves an empty
    // last name.
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    if (path.empty()) return ERROR_SUCCESS;
    size_t start = 0;
    while (true) {
        size_t end = path.find('\\', start);
        std::string_view name =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (name.empty()) return ERROR_BAD_PATHNAME;
        if (name.size() > MFP_REG_MAX_KEY_NAME || names.size() == MFP_REG_MAX_KEY_DEPTH) {
            names.clear();
            return ERROR_INVALID_PARAMETER;
        }
        names.emplace_back(name);
        if (end == std::string_view::npos) return ERROR_SUCCESS;
        start = end + 1;
    }
}

}  // namespace mfpwin::registry
