/*
 * Loads a driver library by path and answers the modal windows its exports open. A process-wide
 * automation handler, installed before the load and removed after the unload, presses Enter on
 * each one. It records each distinct message-box text once under a mutex, so exports on several
 * threads share one list.
 */
#include "driver_library.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <mutex>

namespace mfpctl {

namespace {

// Exports asked from several threads at once may each show a message box.
std::mutex shownMutex;
std::vector<std::string> shownMessages;

void CALLBACK ReportMessage(HWND modal, void *)
{
    MFP_MODAL_INFO info{};
    // Every modal that reaches the handler is confirmed, but only message boxes are recorded.
    if (MfpGetModalInfo(modal, &info) && info.kind == MFP_MODAL_MESSAGEBOX) {
        const std::string message = std::string(info.caption) + ": " + info.text;
        std::lock_guard lock(shownMutex);
        if (std::find(shownMessages.begin(), shownMessages.end(), message) == shownMessages.end()) {
            shownMessages.push_back(message);
            std::cerr << "mfpctl: message box: " << message << "\n";
        }
    }
    MfpAutomationPressEnter(modal);
}

}  // namespace

std::string LibraryPath(const char *fileName)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // /opt/mfp/bin/mfpctl gives /opt/mfp/lib/<fileName>; a failed link read or a missing file
        // falls back to the bare name.
        const std::filesystem::path beside = program.parent_path().parent_path() / "lib" / fileName;
        if (std::filesystem::exists(beside, error)) return beside.string();
    }
    return fileName;
}

DriverLibrary::DriverLibrary(const char *fileName) : path_(LibraryPath(fileName))
{
    MfpSetAutomationHandler(ReportMessage, nullptr);
    module_ = LoadLibraryA(path_.c_str());
}

DriverLibrary::~DriverLibrary()
{
    if (module_ != nullptr) FreeLibrary(module_);
    MfpSetAutomationHandler(nullptr, nullptr);
}

std::vector<std::string> DriverLibrary::ShownMessages()
{
    std::lock_guard lock(shownMutex);
    return shownMessages;
}

}  // namespace mfpctl
