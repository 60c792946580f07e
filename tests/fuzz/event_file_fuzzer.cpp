// Event files: a named event's file in the root's events directory holds whatever another process
// (or anyone who can write there) left in it. The event is opened while the file is held open
// elsewhere, as another process holding the event would, and then used: a file of the wrong size
// or kind is refused, never mapped past its end.
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "mfpwin.h"

namespace {

constexpr const char *kEventName = "fuzz-event";

// A fresh root for the run; its events directory exists once an event has been created.
std::filesystem::path EventFile()
{
    static const std::filesystem::path file = [] {
        char directory[] = "/tmp/mfp-event-fuzz-XXXXXX";
        if (mkdtemp(directory) == nullptr) std::abort();
        setenv("MFP_ROOT", directory, 1);
        HANDLE made = CreateEventA(nullptr, TRUE, FALSE, "fuzz-setup");
        if (made == nullptr) std::abort();
        CloseHandle(made);
        return std::filesystem::path(directory) / ".kernel" / "events" / kEventName;
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::filesystem::path path = EventFile();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
    // Held open, as by another process that has the event.
    flock(fd, LOCK_SH);
    for (const bool create : {false, true}) {
        HANDLE event =
            create ? CreateEventA(nullptr, FALSE, FALSE, kEventName) : OpenEventA(EVENT_ALL_ACCESS, FALSE, kEventName);
        if (event == nullptr) continue;
        WaitForSingleObject(event, 0);
        SetEvent(event);
        WaitForSingleObject(event, 0);
        ResetEvent(event);
        CloseHandle(event);
    }
    close(fd);
    unlink(path.c_str());
    return 0;
}
