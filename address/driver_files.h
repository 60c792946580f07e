// The files of a printer's driver: where one of them (the fax-discovery library, its data file)
// is found on this machine.
#pragma once

#include <cstddef>

#include "mfpwin.h"

namespace mfpaddress {

// Looks through the driver files of the printer, in order: the dependent files, the data file,
// the help file, the configuration file; the first whose path contains name (without regard to
// case) is copied whole, as the driver record holds it, into the zero-filled path buffer and
// the result is 1. 0 when no file matches, the driver record cannot be read, or the matching
// path does not fit the buffer (a cut path would name another file).
int FindDriverFile(HANDLE printer, const char *name, char *path, size_t pathSize);

// The same for a driver of the Windows 9x family, whose dependent files are listed in its
// "Windows 4.0" environment key: the first listed name containing name gives the system
// directory joined with the name as listed.
int FindDependentFile9x(const char *driverName, const char *name, char *path, size_t pathSize);

}  // namespace mfpaddress
