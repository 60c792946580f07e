/*
 * Runs a thread procedure on a detached std::thread, coordinated with the creator through a shared
 * Shared block (mutex, condition variable, flags). Start waits until the new thread has recorded
 * its id. The thread then holds until released, either at once or later by ResumeThread. When the
 * procedure returns, the exit code and the ended flag are published for WaitForEnd and
 * GetExitCode, and an auto-deleting object deletes itself.
 */
#include "afx_thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <thread>

CWinThread::CWinThread(AFX_THREADPROC procedure, LPVOID param) : procedure_(procedure), param_(param) {}

bool CWinThread::Start(DWORD flags)
{
    std::shared_ptr<Shared> shared = shared_;
    try {
        // The lambda holds its own copy of the shared pointer, so the Shared block outlives the
        // object even after delete this.
        std::thread([this, shared] {
            {
                std::unique_lock lock(shared->mutex);
                // A kernel thread id is never 0, so 0 means "not recorded yet" in the wait in
                // Start.
                shared->threadId = static_cast<DWORD>(syscall(SYS_gettid));
                shared->changed.notify_all();
                // The thread holds here until released is set, by Start without CREATE_SUSPENDED
                // or by ResumeThread.
                shared->changed.wait(lock, [&] { return shared->released; });
            }
            UINT code = procedure_(param_);
            // The flag is read before the end is published, while the object surely still exists;
            // a waiter that sees ended may go on to delete it.
            bool autoDelete = m_bAutoDelete;
            {
                std::lock_guard lock(shared->mutex);
                shared->exitCode = code;
                shared->ended = true;
                shared->changed.notify_all();
            }
            if (autoDelete) delete this;
        }).detach();
    } catch (const std::system_error &) {
        // The thread could not be created; AfxBeginThread then deletes the object.
        return false;
    }
    // The thread holds until its id is recorded here: an auto-deleting object may be gone as
    // soon as the procedure has run.
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] { return shared->threadId != 0; });
    m_nThreadID = shared->threadId;
    if (!(flags & CREATE_SUSPENDED)) {
        shared->released = true;
        shared->changed.notify_all();
    }
    return true;
}

DWORD CWinThread::ResumeThread()
{
    std::lock_guard lock(shared_->mutex);
    // Like a suspend count that never goes above 1: 1 when the thread was still held, 0 when it
    // was already running.
    DWORD previousCount = shared_->released ? 0 : 1;
    shared_->released = true;
    shared_->changed.notify_all();
    return previousCount;
}

DWORD CWinThread::WaitForEnd(DWORD milliseconds)
{
    std::unique_lock lock(shared_->mutex);
    auto ended = [&] { return shared_->ended; };
    if (milliseconds == INFINITE)
        shared_->changed.wait(lock, ended);
    else
        shared_->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ended);
    // 0 when the thread has ended, 258 when the wait timed out first.
    return shared_->ended ? 0 : 258;
}

UINT CWinThread::GetExitCode() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->exitCode;
}

// The priority, stack size and security arguments are accepted but ignored.
CWinThread *AfxBeginThread(AFX_THREADPROC procedure, LPVOID param, int, UINT, DWORD createFlags, void *)
{
    if (procedure == nullptr) return nullptr;
    auto *thread = new CWinThread(procedure, param);
    if (!thread->Start(createFlags)) {
        delete thread;
        return nullptr;
    }
    return thread;
}
