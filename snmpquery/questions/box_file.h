// The box file GetBoxInfo9x writes: the entries' 132-byte records, written completely or not at
// all, without ever removing what was at the path before.
#pragma once

#include "mfpwin.h"
#include "mirvale.h"

namespace mfpquery {

// Writes the records of the entries from `entry` on to the path. A regular file (or none) at the
// path is replaced only once every record is written: the records go into a new file beside it,
// renamed over the path on success and removed on failure, and a replaced file's mode is kept.
// Anything else at the path (a device, a FIFO) is written in place and never removed. False, with
// the last error set, when the file cannot be created or written.
bool WriteBoxFile(const char *path, const MIRVALE_BOX_ENTRY *entry);

}  // namespace mfpquery
