// mfpctl submit: a new submission ID (GetSubmissionID) and the job-monitor hand-off of a job
// with it (DseMonitorJobA), as the driver does for each printed job.
#include <iostream>
#include <string>

#include "device_question.h"
#include "tools/json/json_writer.h"

using namespace mfpctl;

namespace {

int RunSubmit(const Arguments &arguments);

const CommandGroup kSubmitGroup{
    "submit", "hand a job to the job monitor (GetSubmissionID, DseMonitorJobA)",
    "usage: mfpctl submit PRINTER [--brand N] [--json]\n"
    "\n"
    "Takes a new submission ID from libtolsen.so and runs DseMonitorJobA with\n"
    "\"PRINTER,ID,N\": with the job monitor running (jobwatch watch) and a device address, the\n"
    "job's record is written and the monitor's event set.\n"
    "\n"
    "  --brand N  brand code (3: the partner brand's discovery cache; default 0)\n"
    "  --json     one JSON object: printer, submissionId, monitorRunning\n"
    "\n"
    "exit: 0 handed to a running monitor, 1 no monitor, no ID, a printer name with a comma or\n"
    "     library not loadable, 2 wrong usage.\n",
    RunSubmit};

MFPCTL_COMMAND_GROUP(kSubmitGroup);

using SubmissionIdExport = int (*)(char *, int);
using HandOffExport = void (*)(HWND, HINSTANCE, char *, int);

int RunSubmit(const Arguments &arguments)
{
    QuestionLine line;
    if (const int code = ParseQuestionLine(kSubmitGroup, arguments, line); code != kExitOk) return code;
    // The hand-off gets its fields as one comma-separated text ("PRINTER,ID,N" below), so a comma
    // in the printer name would add a field. It is refused before any library is loaded.
    if (line.printer.find(',') != std::string::npos)
        return Failure("a printer name with a comma cannot be handed to the job monitor");
    if (const int code = CheckPrinterAddress(line); code != kExitOk) return code;
    DriverLibrary tolsen("libtolsen.so");
    // GetSubmissionID is a C++ export, so it is looked up by its mangled name for a function
    // taking (char *, int).
    auto getId = tolsen.Find<SubmissionIdExport>("_Z15GetSubmissionIDPci");
    auto handOff = tolsen.Find<HandOffExport>("DseMonitorJobA");
    // Both exports must be found before either is called, so no submission ID is taken without a
    // hand-off to give it to.
    if (getId == nullptr || handOff == nullptr) return Failure("cannot call the hand-off of " + tolsen.Path());
    // The buffer's size is passed as the second argument. Zero-filling keeps the text terminated
    // if the export writes fewer bytes.
    char id[37] = {};
    // Only a return value of 1 counts as an ID. Any other value stops before the hand-off.
    if (getId(id, sizeof id) != 1) return Failure("no submission ID");

    // The event is opened only to learn whether the monitor runs, with the least access that
    // opening needs. The hand-off below is made in either case, and the handle is closed right
    // after it.
    HANDLE monitor = OpenEventA(SYNCHRONIZE, FALSE, "KVJOBWATCH_MONITOR_DOCUMENT");
    const bool running = monitor != nullptr;
    // For example, printer "Office" and brand "3" give "Office,<id>,3". The brand is joined as the
    // text given on the command line.
    std::string commandLine = line.printer + "," + id + "," + line.brand;
    handOff(nullptr, nullptr, commandLine.data(), SW_SHOWNORMAL);
    if (monitor != nullptr) CloseHandle(monitor);

    if (line.json)
        std::cout << mfpjson::JsonWriter()
                         .BeginObject()
                         .Member("printer", line.printer)
                         .Member("submissionId", id)
                         .Member("monitorRunning", running)
                         .EndObject()
                         .Text()
                  << "\n";
    else
        std::cout << "submission " << id << (running ? " handed to the job monitor" : " (job monitor not running)")
                  << "\n";
    // The exit code tells only whether the monitor was running when the hand-off was made.
    // DseMonitorJobA returns nothing to check.
    return running ? kExitOk : kExitFailure;
}

}  // namespace
