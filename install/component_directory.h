// Where the discovery components of a printer's driver are: a directory chosen by the version of
// the printer's driver, ending in "\" (or empty, when the names are used without a directory).
#pragma once

#include <string>

#include "mfpwin.h"

namespace mfpinstall {

// The version field of the printer's level-2 driver record; 0 without a handle or a record.
DWORD DriverVersion(HANDLE printer);

// The component directory for the printer. For a version-2 driver it also copies the runtime
// library "MSVCP60_.DLL" to "MSVCP60.DLL" in that directory unless the latter exists.
std::string ComponentDirectory(HANDLE printer);

}  // namespace mfpinstall
