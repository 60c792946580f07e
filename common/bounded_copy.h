// Copying a text into a caller's fixed buffer: never past its end, always terminated, and the
// caller learns whether the text was cut. What a cut text means (a shorter answer, or a failure)
// is the caller's to decide.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace mfpcommon {

struct CopiedText {
    size_t length = 0;       // bytes copied, terminator not counted
    bool truncated = false;  // the text did not fit whole
};

// Copies at most size - 1 bytes of source into destination and terminates it. A size of 0
// writes nothing (and truncates any text but an empty one).
inline CopiedText CopyTextBounded(char *destination, size_t size, std::string_view source)
{
    if (size == 0) return {0, !source.empty()};
    const size_t length = source.size() < size ? source.size() : size - 1;
    if (length > 0) std::memmove(destination, source.data(), length);
    destination[length] = '\0';
    return {length, length < source.size()};
}

// The same for a terminated text, of which no more is read than one byte beyond what fits (to
// tell whether it was cut); a null source copies as the empty text.
inline CopiedText CopyTextBounded(char *destination, size_t size, const char *source)
{
    if (source == nullptr) return CopyTextBounded(destination, size, std::string_view());
    return CopyTextBounded(destination, size, std::string_view(source, strnlen(source, size > 0 ? size : 1)));
}

}  // namespace mfpcommon
