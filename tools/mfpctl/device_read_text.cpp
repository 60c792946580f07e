#include "device_read_text.h"

namespace mfpctl {

namespace {

std::string Reason(DWORD error)
{
    switch (error) {
    case ERROR_TIMEOUT: return "no answer within the timeout";
    case 58: return "the device refused the request or answered another object";
    case 1231: return "no SNMP session could be opened";
    case 1232: return "no device address";
    case ERROR_INVALID_PRINTER_NAME: return "the printer cannot be read";
    case ERROR_NOT_ENOUGH_MEMORY: return "out of memory";
    case ERROR_INSUFFICIENT_BUFFER: return "a box name does not fit";
    default: return "error " + std::to_string(error);
    }
}

}  // namespace

std::string UnknownValue(DWORD lastError) { return "unknown (device did not answer: " + Reason(lastError) + ")"; }

std::string AnsiToUtf8(const std::string &text)
{
    if (text.empty()) return text;
    const int length = static_cast<int>(text.size());
    const int wideSize = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (wideSize <= 0) return text;
    std::u16string units(static_cast<size_t>(wideSize), u'\0');
    auto *wideText = reinterpret_cast<LPWSTR>(units.data());
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, wideText, wideSize);
    const int size = WideCharToMultiByte(CP_UTF8, 0, wideText, wideSize, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return text;
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wideText, wideSize, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace mfpctl
