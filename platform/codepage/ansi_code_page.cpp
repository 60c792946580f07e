// The process's ANSI and OEM code pages, derived from the POSIX locale or named by MFP_ACP.
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "codepage/posix_locale.h"
#include "codepage/text_conversion.h"
#include "mfpwin/codepage.h"
#include "common/c_boundary.h"
#include "common/ascii_case.h"

namespace {

struct CodesetCodePage {
    std::string_view codeset;  // normalised: upper case without '-' and '_'
    UINT codePage;
};

// 8-bit Linux codesets and the Windows ANSI code page of the same script.
constexpr std::array kCodesets{
    CodesetCodePage{"UTF8", 65001},
    CodesetCodePage{"ISO88591", 1252},
    CodesetCodePage{"ISO885915", 1252},
    CodesetCodePage{"ISO88592", 1250},
    CodesetCodePage{"ISO88595", 1251},
    CodesetCodePage{"KOI8R", 1251},
    CodesetCodePage{"KOI8U", 1251},
    CodesetCodePage{"ISO88597", 1253},
    CodesetCodePage{"ISO88599", 1254},
    CodesetCodePage{"ISO88598", 1255},
    CodesetCodePage{"ISO88596", 1256},
    CodesetCodePage{"ISO885913", 1257},
    CodesetCodePage{"ISO88594", 1257},
    CodesetCodePage{"TIS620", 874},
    CodesetCodePage{"CP1250", 1250},
    CodesetCodePage{"CP1251", 1251},
    CodesetCodePage{"CP1252", 1252},
    CodesetCodePage{"CP1253", 1253},
    CodesetCodePage{"CP1254", 1254},
    CodesetCodePage{"CP1255", 1255},
    CodesetCodePage{"CP1256", 1256},
    CodesetCodePage{"CP1257", 1257},
    CodesetCodePage{"CP1258", 1258},
    CodesetCodePage{"ANSIX3.41968", 1252},
    // The East Asian double-byte codesets and the Windows code page of the same language.
    CodesetCodePage{"EUCJP", 932},
    CodesetCodePage{"SJIS", 932},
    CodesetCodePage{"SHIFTJIS", 932},
    CodesetCodePage{"CP932", 932},
    CodesetCodePage{"EUCCN", 936},
    CodesetCodePage{"GB2312", 936},
    CodesetCodePage{"GBK", 936},
    CodesetCodePage{"GB18030", 936},
    CodesetCodePage{"CP936", 936},
    CodesetCodePage{"EUCKR", 949},
    CodesetCodePage{"UHC", 949},
    CodesetCodePage{"CP949", 949},
    CodesetCodePage{"BIG5", 950},
    CodesetCodePage{"BIG5HKSCS", 950},
    CodesetCodePage{"EUCTW", 950},
    CodesetCodePage{"CP950", 950},
};

struct LanguageCodePage {
    std::string_view language;
    UINT codePage;
};

// For locales that name no codeset (pl_PL): the Windows ANSI code page of the language.
constexpr std::array kLanguageCodePages{
    LanguageCodePage{"pl", 1250}, LanguageCodePage{"cs", 1250}, LanguageCodePage{"sk", 1250},
    LanguageCodePage{"hu", 1250}, LanguageCodePage{"sl", 1250}, LanguageCodePage{"hr", 1250},
    LanguageCodePage{"ro", 1250}, LanguageCodePage{"ru", 1251}, LanguageCodePage{"uk", 1251},
    LanguageCodePage{"bg", 1251}, LanguageCodePage{"el", 1253}, LanguageCodePage{"tr", 1254},
    LanguageCodePage{"he", 1255}, LanguageCodePage{"ar", 1256}, LanguageCodePage{"lt", 1257},
    LanguageCodePage{"lv", 1257}, LanguageCodePage{"et", 1257}, LanguageCodePage{"vi", 1258},
    LanguageCodePage{"th", 874},  LanguageCodePage{"ja", 932},  LanguageCodePage{"ko", 949},
};

// Chinese without a codeset: traditional characters (950) in Taiwan, Hong Kong and Macao,
// simplified (936) elsewhere.
UINT ChineseCodePage(const std::string &territory)
{
    return territory == "TW" || territory == "HK" || territory == "MO" ? 950 : 936;
}

// MFP_ACP names the ANSI code page outright (a number of a code page the conversions support),
// so that a process, or a test, can run under a code page whose locale is not installed.
UINT CodePageFromSetting()
{
    const char *setting = std::getenv("MFP_ACP");
    if (setting == nullptr || *setting == '\0') return 0;
    char *end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(setting, &end, 10);
    if (errno != 0 || *end != '\0' || value <= CP_THREAD_ACP || value > 65535) return 0;
    return mfpwin::IsSupportedCodePage(static_cast<UINT>(value)) ? static_cast<UINT>(value) : 0;
}

std::string NormaliseCodeset(std::string_view codeset)
{
    std::string result;
    for (char c : codeset) {
        if (c == '-' || c == '_') continue;
        result.push_back(mfpcommon::AsciiUpper(c));
    }
    return result;
}

}  // namespace

MFPAPI UINT GetACP(void)
{
    return mfpcommon::CallAtBoundary<UINT>(0, [&]() -> UINT {
        constexpr UINT kWesternEuropean = 1252;
        if (const UINT setting = CodePageFromSetting(); setting != 0) return setting;
        mfpwin::PosixLocale locale = mfpwin::CurrentPosixLocale(mfpwin::LocaleCategory::CharacterType);
        if (!locale.codeset.empty()) {
            std::string codeset = NormaliseCodeset(locale.codeset);
            for (const CodesetCodePage &entry : kCodesets) {
                if (entry.codeset == codeset) return entry.codePage;
            }
        }
        if (locale.language == "zh") return ChineseCodePage(locale.territory);
        for (const LanguageCodePage &entry : kLanguageCodePages) {
            if (entry.language == locale.language) return entry.codePage;
        }
        return kWesternEuropean;
    });
}

MFPAPI UINT GetOEMCP(void)
{
    return mfpcommon::CallAtBoundary<UINT>(0, [&]() -> UINT {
        switch (GetACP()) {
        case 1250: return 852;
        case 1251: return 866;
        case 1253: return 737;
        case 1254: return 857;
        case 1255: return 862;
        case 1256: return 720;
        case 1257: return 775;
        case 874: return 874;
        case 932: return 932;
        case 936: return 936;
        case 949: return 949;
        case 950: return 950;
        case 65001: return 65001;
        default: return 850;
        }
    });
}

MFPAPI BOOL IsValidCodePage(UINT codePage)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        return codePage > CP_THREAD_ACP && mfpwin::IsSupportedCodePage(codePage) ? TRUE : FALSE;
    });
}
