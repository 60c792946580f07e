// Registering the discovery components of a printer's driver and starting the discovery
// automation object; registering them without a printer.
#pragma once

#include "mfpwin.h"

namespace mfpinstall {

// Registers each component next to the printer's driver that cannot yet be created, then
// activates the discovery automation object. Leaves the thread's object layer initialised.
void DiscoverPrinter(HANDLE printer);

// Renames the five tab-map files, then registers "qv1mi.dll" and the discovery server by name.
void RegisterComponents();

}  // namespace mfpinstall
