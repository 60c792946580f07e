// DseMonitorJobA: hands one printed job to the job monitor. The device address of the printer
// is resolved, recorded with the printer name under the job's submission ID, and the monitor's
// event is set. Started as a command-line entry point, one process per job; every failure is
// silent but for the last error.
#include <cstring>

#include "address/address_text.h"
#include "address/brand_code.h"
#include "address/numeric_host.h"
#include "address/printer_record.h"
#include "address/resolve_device_address.h"
#include "address/windows_version.h"
#include "common/c_boundary.h"
#include "install/job_command_line.h"
#include "install/submission_record.h"
#include "mfpwin.h"
#include "tolsen.h"

using namespace mfpinstall;

namespace {

// The numeric address of the printer's device, empty when there is none.
std::string NumericDeviceAddress(const JobCommandLine &job, HANDLE printer)
{
    char address[mfpaddress::kAddressSize + 1] = {};
    {
        mfpaddress::PrinterInUse read(mfpaddress::IsWindows9x() ? nullptr : printer);
        mfpaddress::PrinterRecord record = read.ReadRecord(job.printer.c_str());
        // Whatever the resolver left in the buffer is looked up, whatever its result.
        mfpaddress::ResolveDeviceAddress(record.get(), address, mfpaddress::ParseBrandCode(job.brandCode.c_str()),
                                         read.Handle(), 1, nullptr, 0);
    }
    char numeric[mfpaddress::kAddressSize] = {};
    if (address[0] != '\0') mfpaddress::ResolveToNumericHost(address, numeric);
    return std::string(numeric, strnlen(numeric, sizeof numeric));
}

}  // namespace

TOLSEN_API void DseMonitorJobA(HWND, HINSTANCE, char *commandLine, int)
{
    // Nothing is shown; the last error tells a launcher what became of the job: refused command
    // line, monitor not running, no device address, or handed over.
    mfpcommon::CallAtBoundary([&] {
        const std::optional<JobCommandLine> job = SplitJobCommandLine(commandLine);
        if (!job) return SetLastError(ERROR_INVALID_PARAMETER);
        // Without the monitor's event the monitor is not running: the printer is not even opened.
        HANDLE event = OpenEventA(EVENT_ALL_ACCESS, TRUE, kJobMonitorEvent);
        if (event == nullptr) return SetLastError(ERROR_FILE_NOT_FOUND);
        mfpaddress::PrinterInUse printer;
        printer.Open(job->printer.c_str());
        const std::string address = NumericDeviceAddress(*job, printer.Handle());
        if (!address.empty()) {
            // The monitor still hears of the job when its record cannot be written.
            WriteSubmissionRecord(job->submissionId, job->printer, address);
            SetEvent(event);
        }
        CloseHandle(event);
        printer.Close();
        SetLastError(address.empty() ? ERROR_NOT_FOUND : ERROR_SUCCESS);
    });
}
