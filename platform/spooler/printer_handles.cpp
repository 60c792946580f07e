/*
 * Wraps a printer location in an object in the platform's handle space. NewPrinterHandle inserts
 * it, LookUpPrinterHandle returns its location by value, and ReleasePrinterHandle removes it.
 * Callers keep a copy of the location that remains usable after the handle is closed.
 */
#include "printer_handles.h"

#include "handles/handle_space.h"
#include "mfpwin/kernel.h"

namespace mfpwin::spooler {

namespace {

// An open printer in the platform's handle space.
struct PrinterHandle : HandleObject {
    explicit PrinterHandle(const PrinterLocation &printer) : location(printer) {}
    PrinterLocation location;
};

}  // namespace

HANDLE NewPrinterHandle(const PrinterLocation &location)
{
    return InsertHandle(std::make_shared<PrinterHandle>(location));
}

std::optional<PrinterLocation> LookUpPrinterHandle(HANDLE handle)
{
    const auto printer = LookupHandleAs<PrinterHandle>(handle);
    if (!printer) return std::nullopt;
    return printer->location;
}

bool ReleasePrinterHandle(HANDLE handle) { return RemoveHandleOf<PrinterHandle>(handle); }

}  // namespace mfpwin::spooler
