/*
 * Tracks a process through a pidfd, whose readiness for reading means the process has ended.
 * ReapIfEnded records the exit code once, under the mutex, and IsSignaled, WaitUntil and ExitCode
 * all call it first. For the caller's own children it collects the status with waitpid. Terminate
 * stores its code before sending SIGKILL, so that code is reported in place of the signal's. The
 * destructor reaps a child nobody has waited for on a detached thread.
 */
#include "kernel/process_object.h"

#include <cerrno>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace mfpwin {

namespace {

// Called through syscall(): the C library's declarations of these lack C linkage in C++.
int PidFdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }
// Signals the process the descriptor refers to rather than whatever now holds the pid number.
int PidFdKill(int pidFd) { return static_cast<int>(syscall(SYS_pidfd_send_signal, pidFd, SIGKILL, nullptr, 0)); }

}  // namespace

std::shared_ptr<ProcessObject> ProcessObject::Open(pid_t pid, bool isChild)
{
    int pidFd = PidFdOpen(pid);
    // Null when pidfd_open fails, such as for a pid with no process.
    if (pidFd < 0) return nullptr;
    return std::make_shared<ProcessObject>(pid, pidFd, isChild);
}

ProcessObject::~ProcessObject()
{
    close(pidFd_);
    // A recorded exit code means the child was already reaped.
    if (isChild_ && !exitCode_) {
        // Nobody waits any more: reap the child when it ends so that it leaves no zombie.
        pid_t pid = pid_;
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    }
}

void ProcessObject::ReapIfEnded()
{
    std::lock_guard lock(mutex_);
    if (exitCode_) return;
    pollfd ready{pidFd_, POLLIN, 0};
    // A zero timeout only checks and never blocks.
    if (poll(&ready, 1, 0) <= 0) return;
    // A process that is not a child cannot be waited for, so its code is the terminate code or 0.
    if (!isChild_) {
        exitCode_ = terminateCode_.value_or(0);
        return;
    }
    int status = 0;
    // Nothing is recorded unless waitpid collects this very child.
    if (waitpid(pid_, &status, WNOHANG) != pid_) return;
    if (terminateCode_)
        exitCode_ = *terminateCode_;
    else if (WIFEXITED(status))
        exitCode_ = static_cast<DWORD>(WEXITSTATUS(status));
    else
        exitCode_ = 128u + static_cast<DWORD>(WTERMSIG(status));
}

bool ProcessObject::IsSignaled()
{
    ReapIfEnded();
    std::lock_guard lock(mutex_);
    return exitCode_.has_value();
}

// Without a deadline it waits for ever. Each poll is capped at one hour, and the loop checks again
// after every wake-up.
bool ProcessObject::WaitUntil(const Deadline &deadline)
{
    for (;;) {
        if (IsSignaled()) return true;
        int timeout = -1;
        if (deadline) {
            auto remaining =
                std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now()).count();
            if (remaining <= 0) return IsSignaled();
            timeout = static_cast<int>(std::min<long long>(remaining, 1000 * 60 * 60));
        }
        pollfd ready{pidFd_, POLLIN, 0};
        poll(&ready, 1, timeout);
    }
}

DWORD ProcessObject::ExitCode()
{
    ReapIfEnded();
    std::lock_guard lock(mutex_);
    return exitCode_.value_or(259);  // STILL_ACTIVE
}

bool ProcessObject::Terminate(DWORD exitCode)
{
    // FALSE for a process that has already ended.
    if (IsSignaled()) return false;
    std::lock_guard lock(mutex_);
    terminateCode_ = exitCode;
    return PidFdKill(pidFd_) == 0;
}

}  // namespace mfpwin
