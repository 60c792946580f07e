// The steps that make sure a discovery component is registered: probing whether its class can be
// created, and the three ways of registering one.
#pragma once

#include <string>

#include "mfpwin.h"

namespace mfpinstall {

// How long a registration program may run before the caller stops waiting for it (milliseconds).
// A program that never ends would otherwise hold the driver's user interface for ever; it is left
// running and the registration counts as failed. MFP_REGISTRATION_WAIT_MS overrides it.
inline constexpr DWORD kRegistrationWait = 60000;

// The registration wait in force: kRegistrationWait, or the shorter MFP_REGISTRATION_WAIT_MS.
DWORD RegistrationWait();

// How a registration program ran.
struct RegistrationRun {
    bool started = false;  // false: it could not be started
    bool ended = false;    // false: still running when the wait was over (it is left running)
    DWORD exitCode = 0;    // when it ended
    DWORD processId = 0;   // when it started
};

// Runs the command line (no inherited handles, default environment and directory) and waits,
// at most the registration wait, until it ends.
RegistrationRun RunRegistrationProgram(const std::string &commandLine);

// Whether an object of the class can be created in the context with the interface; the object
// is released at once.
bool Probe(REFCLSID clsid, DWORD context, REFIID iid);

// RunRegistrationProgram, false when the program cannot be started.
bool RunAndWait(const std::string &commandLine);

// Loads the library from the directory, with the process's current directory set to it during
// the load, and calls its DllRegisterServer. The library stays loaded.
void RegisterLibrary(const std::string &directory, const char *fileName);

// The five tab-map renames, each through the command interpreter.
void RenameTabMaps();

}  // namespace mfpinstall
