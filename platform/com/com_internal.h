// What the component object model's source files share: the thread's initialisation state, the
// registered servers of a class, and the local-server channel.
#pragma once

#include <optional>
#include <string>

#include "mfpwin/com.h"

namespace mfpwin::com {

// Whether the calling thread has initialised the component layer (and not uninitialised it).
bool ThreadInitialized();

// The registry key of a class, "CLSID\{...}", below HKEY_CLASSES_ROOT.
std::string ClassKeyPath(REFCLSID clsid);

// The default value of the class's server key ("InprocServer32" or "LocalServer32"), when the
// class is registered with a non-empty one.
std::optional<std::string> RegisteredServer(REFCLSID clsid, const char *serverKind);

// The class object of a local server as a proxy: the server is reached through its socket and
// started from its registered command line when it is not listening yet.
HRESULT LocalClassObject(REFCLSID clsid, const std::string &commandLine, REFIID iid, void **object);

}  // namespace mfpwin::com
