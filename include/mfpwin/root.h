// The emulated Windows root: the directory named by MFP_ROOT (default $XDG_DATA_HOME/mfp, else
// ~/.local/share/mfp). Directories the platform creates in it are the user's alone (0700) and so
// are its files (0600), whatever the umask. A root that other users may write to is refused:
// the registry then fails with ERROR_ACCESS_DENIED and named events cannot be created or opened.
#pragma once

#include "types.h"

// TRUE when the root can be used. FALSE, with ERROR_ACCESS_DENIED as last error and a message
// naming the root and the reason in message (when not null; cut to size bytes with its
// terminating zero), when other users may write to it.
MFPAPI BOOL MfpCheckRootA(LPSTR message, DWORD size);
