/*
 * Turns spooler error codes into messages for the printer commands. DescribeError looks a Win32
 * code up in a fixed table and appends the number. PrinterReadFailure reads the thread's last
 * error and chooses between a not-found message and that description.
 */
#include "printer_access.h"

#include "command.h"

namespace mfpctl {

int PrinterReadFailure(const std::string &name)
{
    // The code is read once, so the test below and the message both use the same value.
    const DWORD error = GetLastError();
    // ERROR_SUCCESS means the failing call set no error, and that case is also reported as a
    // missing printer.
    if (error == ERROR_INVALID_PRINTER_NAME || error == ERROR_SUCCESS)
        return Failure("no printer named '" + name + "'");
    return Failure("cannot read the printer '" + name + "': " + DescribeError(error));
}

std::string DescribeError(DWORD error)
{
    struct Entry {
        DWORD code;
        const char *text;
    };
    // Codes absent from this table still get a message, just without the phrase.
    static const Entry kTexts[] = {
        {ERROR_FILE_NOT_FOUND, "no such value"},
        {ERROR_ACCESS_DENIED, "access denied"},
        {ERROR_INVALID_DATA, "the stored record has a value of the wrong type"},
        {ERROR_INVALID_PARAMETER, "invalid parameter"},
        {ERROR_INVALID_NAME, "invalid name"},
        {ERROR_INVALID_PRINTER_NAME, "no such printer, or not a valid printer name"},
        {ERROR_PRINTER_ALREADY_EXISTS, "the printer already exists"},
        {ERROR_UNKNOWN_PRINTER_DRIVER, "the printer driver is not installed"},
        {ERROR_UNKNOWN_PORT, "no port given"},
        {ERROR_INVALID_ENVIRONMENT, "unknown driver environment"},
        {ERROR_CANTWRITE, "cannot write a file"},
        {ERROR_BADDB, "the registry store is damaged"},
        {ERROR_CANTOPEN, "cannot open the registry store"},
        {ERROR_CANTREAD, "cannot read the registry store"},
        {ERROR_NOT_ENOUGH_MEMORY, "not enough memory"},
    };
    for (const auto &entry : kTexts)
        if (entry.code == error) return std::string(entry.text) + " (error " + std::to_string(error) + ")";
    return "error " + std::to_string(error);
}

}  // namespace mfpctl
