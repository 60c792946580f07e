/*
 * Dispatches each conversion on the resolved code page: UTF-8 to the utf8 functions, the
 * double-byte pages to iconv, and the rest to the cached single-byte tables. An unknown code page
 * yields nullopt. CP_ACP, CP_THREAD_ACP and CP_OEMCP are resolved through GetACP and GetOEMCP on
 * every call, so a change of locale variables or of MFP_ACP takes effect on the next call.
 */
#include "codepage/text_conversion.h"

#include "codepage/double_byte_code_page.h"
#include "codepage/single_byte_code_page.h"
#include "codepage/utf8.h"
#include "mfpwin/codepage.h"

namespace mfpwin {

uint32_t ResolveCodePage(uint32_t codePage)
{
    switch (codePage) {
    case CP_ACP:
    // CP_THREAD_ACP is the same as CP_ACP; there is no per-thread code page.
    case CP_THREAD_ACP: return GetACP();
    case CP_OEMCP: return GetOEMCP();
    default: return codePage;
    }
}

bool IsSupportedCodePage(uint32_t codePage)
{
    codePage = ResolveCodePage(codePage);
    // The single-byte test comes last and builds and caches a table the first time it is asked.
    return codePage == CP_UTF8 || IsDoubleByteCodePage(codePage) || FindSingleByteCodePage(codePage) != nullptr;
}

std::optional<std::u16string> DecodeText(uint32_t codePage, std::string_view text, bool strict)
{
    codePage = ResolveCodePage(codePage);
    if (codePage == CP_UTF8) return Utf8ToUtf16(text, strict);
    if (IsDoubleByteCodePage(codePage)) return DecodeDoubleByte(codePage, text, strict);
    const SingleByteCodePage *table = FindSingleByteCodePage(codePage);
    if (table == nullptr) return std::nullopt;
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) {
        char16_t wide = table->toWide[static_cast<uint8_t>(c)];
        if (wide == SingleByteCodePage::kUndefined) {
            if (strict) return std::nullopt;
            wide = 0xFFFD;
        }
        out.push_back(wide);
    }
    return out;
}

std::optional<EncodedText> EncodeText(uint32_t codePage, std::u16string_view text, const EncodeOptions &options)
{
    codePage = ResolveCodePage(codePage);
    EncodedText result;
    if (codePage == CP_UTF8) {
        std::optional<std::string> utf8 = Utf16ToUtf8(text, options.strict);
        if (!utf8) return std::nullopt;
        result.text = std::move(*utf8);
        return result;
    }
    if (IsDoubleByteCodePage(codePage)) {
        // Double-byte encoding never fails here, and options.strict is not passed to it.
        result.text = EncodeDoubleByte(codePage, text, options.defaultChar, result.usedDefaultChar);
        return result;
    }
    const SingleByteCodePage *table = FindSingleByteCodePage(codePage);
    if (table == nullptr) return std::nullopt;
    result.text.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        char16_t unit = text[index];
        // Each unit is looked up alone; a unit with no byte, a lone surrogate included, gets the
        // default character.
        auto found = table->fromWide.find(unit);
        if (found != table->fromWide.end()) {
            result.text.push_back(static_cast<char>(found->second));
            continue;
        }
        // A surrogate pair is one character and gets one default character.
        bool pair = unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
                    text[index + 1] <= 0xDFFF;
        if (pair) ++index;
        result.text.push_back(options.defaultChar);
        result.usedDefaultChar = true;
    }
    return result;
}

std::string WideToAnsi(std::u16string_view text)
{
    std::optional<EncodedText> encoded = EncodeText(CP_ACP, text, {});
    // When the ANSI code page cannot be converted, 1252 is used instead; an empty string is
    // returned only if that fails too.
    if (!encoded) encoded = EncodeText(1252, text, {});
    return encoded ? encoded->text : std::string();
}

std::u16string AnsiToWide(std::string_view text)
{
    // Non-strict, so only an unsupported code page leads to the 1252 fallback.
    std::optional<std::u16string> decoded = DecodeText(CP_ACP, text, false);
    if (!decoded) decoded = DecodeText(1252, text, false);
    return decoded ? *decoded : std::u16string();
}

}  // namespace mfpwin
