// What a library file must be before the system loader is given it: a regular file (opening a
// FIFO waits for a writer for ever) whose headers, and the parts of the file they name, lie
// within the file (the loader maps a truncated library and dies touching a page past its end).
#pragma once

#include <string>

#include "mfpwin/types.h"

namespace mfpwin {

// Opens the file for reading without waiting, and only when it is a regular file: the
// descriptor, or -1 with errno set (EINVAL when it is something else: a directory, a FIFO, a
// device).
int OpenRegularFileForReading(const std::string &path);

// ERROR_SUCCESS when the file may be given to the loader (also when it is no ELF file at all:
// the loader refuses that by its own checks); ERROR_ACCESS_DENIED when it is not a regular file,
// ERROR_BAD_EXE_FORMAT when an ELF header, program header table, section header table or
// segment reaches past the file's end. A file that cannot be opened passes too: the loader then
// tells why.
DWORD CheckLibraryFile(const std::string &path);

}  // namespace mfpwin
