// Spooler access for the printer commands: read printer records (a printer opened by name is
// held by mfpaddress::PrinterInUse) and describe the spooler's errors.
#pragma once

#include <string>
#include <vector>

#include "address/printer_record.h"
#include "mfpwin.h"

namespace mfpctl {

// Runs a spooler call of the required-size protocol: once for the size, then with a buffer of
// that size. false (last error set) when it fails.
template <typename Call> bool ReadPacked(Call call, std::vector<BYTE> &buffer)
{
    DWORD needed = 0;
    buffer.clear();
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (call(buffer.empty() ? nullptr : buffer.data(), static_cast<DWORD>(buffer.size()), &needed)) return true;
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
        buffer.resize(needed);
    }
    return false;
}

// "ERROR_... (N): what it means" for the spooler's error codes.
std::string DescribeError(DWORD error);

// The failure for a printer whose record could not be read, by the last error: "no printer
// named 'X'" when there is none, else what kept it from being read. Returns kExitFailure.
int PrinterReadFailure(const std::string &name);

// A text field of a packed record: null pointers read as empty.
inline std::string Field(LPCSTR text) { return text ? text : ""; }

}  // namespace mfpctl
