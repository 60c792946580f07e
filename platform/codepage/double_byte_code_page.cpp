/*
 * Converts between UTF-16 and the double-byte code pages through iconv, opening a fresh Converter
 * for each call. Decoding and encoding both run the converter over the rest of the input until it
 * stops. They then step over the offending input (one byte when decoding, one UTF-16 unit or a
 * surrogate pair when encoding), add a replacement, and resume. UTF-16 passes between iconv and
 * the callers as little-endian byte pairs.
 */
#include "codepage/double_byte_code_page.h"

#include <iconv.h>

#include <cerrno>

namespace mfpwin {
namespace {

const char *IconvName(uint32_t codePage)
{
    switch (codePage) {
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    default: return nullptr;
    }
}

// One iconv descriptor for one call.
class Converter {
public:
    // iconv_open returns (iconv_t)-1 on failure; Valid tests for it, and the destructor closes
    // only a valid handle.
    Converter(const char *to, const char *from) : handle_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Valid()) iconv_close(handle_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    // Converts as much of the input as it can; stops at an invalid or incomplete sequence.
    // Returns the number of input bytes consumed.
    size_t Run(const char *in, size_t inSize, std::string &out)
    {
        char *inPointer = const_cast<char *>(in);
        size_t inLeft = inSize;
        char buffer[1024];
        while (inLeft > 0) {
            char *outPointer = buffer;
            size_t outLeft = sizeof buffer;
            // Output goes through a 1024-byte buffer that is appended after each call; E2BIG only
            // means that buffer filled, so the loop goes on, while success or any other error ends
            // it.
            const size_t result = iconv(handle_, &inPointer, &inLeft, &outPointer, &outLeft);
            out.append(buffer, static_cast<size_t>(outPointer - buffer));
            if (result != static_cast<size_t>(-1)) break;
            if (errno != E2BIG) break;
        }
        // Resets the shift state so that the next Run, after a skipped sequence, starts clean.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        return inSize - inLeft;
    }

private:
    iconv_t handle_;
};

std::u16string FromUtf16Le(const std::string &bytes)
{
    // An odd trailing byte is dropped by the integer division.
    std::u16string wide(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] =
            static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    return wide;
}

}  // namespace

bool IsDoubleByteCodePage(uint32_t codePage) { return IconvName(codePage) != nullptr; }

std::optional<std::u16string> DecodeDoubleByte(uint32_t codePage, std::string_view text, bool strict)
{
    Converter converter("UTF-16LE", IconvName(codePage));
    if (!converter.Valid()) return std::nullopt;
    std::u16string result;
    size_t offset = 0;
    while (offset < text.size()) {
        std::string bytes;
        offset += converter.Run(text.data() + offset, text.size() - offset, bytes);
        result += FromUtf16Le(bytes);
        // Run stopped early: one byte is skipped and becomes U+FFFD, so a lead byte with no trail
        // byte at the end of the text gives one U+FFFD.
        if (offset < text.size()) {
            if (strict) return std::nullopt;
            result.push_back(u'\uFFFD');
            ++offset;
        }
    }
    return result;
}

std::string EncodeDoubleByte(uint32_t codePage, std::u16string_view text, char defaultChar, bool &usedDefaultChar)
{
    usedDefaultChar = false;
    Converter converter(IconvName(codePage), "UTF-16LE");
    // An unopenable converter yields empty text, which EncodeText still reports as success.
    if (!converter.Valid()) return std::string();
    std::string input;
    input.reserve(text.size() * 2);
    for (char16_t unit : text) {
        input.push_back(static_cast<char>(unit & 0xFF));
        input.push_back(static_cast<char>(unit >> 8));
    }
    std::string result;
    size_t offset = 0;
    while (offset < input.size()) {
        offset += converter.Run(input.data() + offset, input.size() - offset, result);
        if (offset >= input.size()) break;
        // A surrogate pair is one character and gets one default character.
        const size_t unit = offset / 2;
        const bool pair = unit + 1 < text.size() && text[unit] >= 0xD800 && text[unit] <= 0xDBFF &&
                          text[unit + 1] >= 0xDC00 && text[unit + 1] <= 0xDFFF;
        // A lone surrogate skips 2 bytes and also gets one default character.
        offset += pair ? 4 : 2;
        result.push_back(defaultChar);
        usedDefaultChar = true;
    }
    return result;
}

}  // namespace mfpwin
