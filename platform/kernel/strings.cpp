// lstrlenA, lstrcpyA, lstrcpynA, lstrcatA, lstrcmpA, lstrcmpiA, wsprintfA, wvsprintfA.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "mfpwin/kernel.h"
#include "common/c_boundary.h"

MFPAPI int lstrlenA(LPCSTR text)
{
    // A null pointer has length 0 rather than being dereferenced.
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int { return text ? static_cast<int>(std::strlen(text)) : 0; });
}

MFPAPI LPSTR lstrcpyA(LPSTR destination, LPCSTR source)
{
    return mfpcommon::CallAtBoundary<LPSTR>(nullptr, [&]() -> LPSTR {
        if (!destination || !source) return nullptr;
        // memmove rather than strcpy, so overlapping source and destination still copy correctly;
        // the extra byte carries the terminator.
        std::memmove(destination, source, std::strlen(source) + 1);
        return destination;
    });
}

MFPAPI LPSTR lstrcpynA(LPSTR destination, LPCSTR source, int size)
{
    return mfpcommon::CallAtBoundary<LPSTR>(nullptr, [&]() -> LPSTR {
        // A size of zero returns the destination untouched. A null pointer or a negative size
        // gives null.
        if (!destination || !source || size <= 0) return size == 0 ? destination : nullptr;
        // At most size-1 bytes are copied, so the terminator always fits: "hello" with size 4
        // writes "hel". strnlen stops early on shorter text.
        size_t length = strnlen(source, static_cast<size_t>(size) - 1);
        std::memmove(destination, source, length);
        destination[length] = '\0';
        return destination;
    });
}

MFPAPI LPSTR lstrcatA(LPSTR destination, LPCSTR source)
{
    return mfpcommon::CallAtBoundary<LPSTR>(nullptr, [&]() -> LPSTR {
        if (!destination || !source) return nullptr;
        // Appends at the destination's current terminator, overwriting it; the extra byte carries
        // the source's terminator.
        std::memmove(destination + std::strlen(destination), source, std::strlen(source) + 1);
        return destination;
    });
}

// Null sorts before every text.
MFPAPI int lstrcmpA(LPCSTR first, LPCSTR second)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        // Two nulls compare equal (0); a null first gives -1 and a null second gives 1.
        if (!first || !second) return (first ? 1 : 0) - (second ? 1 : 0);
        int order = std::strcmp(first, second);
        // strcmp may return any magnitude, so it is narrowed to -1, 0 or 1.
        return (order > 0) - (order < 0);
    });
}

MFPAPI int lstrcmpiA(LPCSTR first, LPCSTR second)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        if (!first || !second) return (first ? 1 : 0) - (second ? 1 : 0);
        int order = strcasecmp(first, second);
        return (order > 0) - (order < 0);
    });
}

namespace {
// The output bound is this constant, not the caller's buffer size, so callers must supply at least
// 1024 bytes.
constexpr size_t FormattedTextLimit = 1024;  // bytes, terminator included
}

MFPAPI int wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments)
{
    return mfpcommon::CallAtBoundary<int>(0, [&]() -> int {
        if (!buffer || !format) return 0;
        // The arguments are consumed here, so wsprintfA's va_list is used exactly once.
        int length = std::vsnprintf(buffer, FormattedTextLimit, format, arguments);
        if (length < 0) {
            buffer[0] = '\0';
            return 0;
        }
        // vsnprintf returns the length it would have written. Capping that reports what the buffer
        // really holds, so 1500 characters of output return 1023.
        return length < static_cast<int>(FormattedTextLimit) ? length : static_cast<int>(FormattedTextLimit - 1);
    });
}

// The formatting runs inside wvsprintfA, whose boundary catches what it throws.
MFPAPI int wsprintfA(LPSTR buffer, LPCSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int length = wvsprintfA(buffer, format, arguments);
    va_end(arguments);
    return length;
}
