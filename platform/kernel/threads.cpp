// CreateThread, ResumeThread, GetExitCodeThread and the current thread's identity.
#include <algorithm>
#include <climits>
#include <pthread.h>
#include <unistd.h>

#include "kernel/thread_object.h"
#include "common/c_boundary.h"

namespace {

// Handed from CreateThread to the new thread on the heap. RunThread owns it, and on return it
// drops this record's reference to the thread object.
struct ThreadStart {
    std::shared_ptr<mfpwin::ThreadObject> thread;
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
};

// Runs on the new thread. It publishes the kernel thread id first, so CreateThread's ThreadId call
// can return. It then blocks on the resume flag before running the routine, and stores the
// routine's result as the exit code.
void *RunThread(void *argument)
{
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart *>(argument));
    start->thread->Started(static_cast<DWORD>(gettid()));
    start->thread->WaitUntilResumed();
    DWORD exitCode = start->routine(start->parameter);
    start->thread->Finish(exitCode);
    return nullptr;
}

}  // namespace

MFPAPI HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE startAddress,
                           LPVOID parameter, DWORD creationFlags, LPDWORD threadId)
{
    return mfpcommon::CallAtBoundary<HANDLE>(nullptr, [&]() -> HANDLE {
        if (!startAddress) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // Shared between the start record and the handle table, so the object lives until both the
        // thread and every handle are done with it.
        auto thread = std::make_shared<mfpwin::ThreadObject>((creationFlags & CREATE_SUSPENDED) != 0);
        auto start = std::make_unique<ThreadStart>(ThreadStart{thread, startAddress, parameter});

        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        // Detached, so no join is needed; completion is observed only through the thread object.
        pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        // Requested sizes below PTHREAD_STACK_MIN are raised to it, since smaller ones are
        // refused. Zero keeps the default size.
        if (stackSize != 0) pthread_attr_setstacksize(&attributes, std::max<SIZE_T>(stackSize, PTHREAD_STACK_MIN));
        pthread_t posixThread;
        int error = pthread_create(&posixThread, &attributes, RunThread, start.get());
        pthread_attr_destroy(&attributes);
        // Any pthread_create failure is reported as ERROR_NOT_ENOUGH_MEMORY. start still owns the
        // record at this point, so it is freed on this path.
        if (error != 0) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        start.release();  // the new thread owns it now

        // ThreadId blocks until RunThread has called Started, so the id written belongs to the
        // running thread even when it was created suspended.
        if (threadId) *threadId = thread->ThreadId();
        return mfpwin::InsertHandle(thread);
    });
}

MFPAPI DWORD ResumeThread(HANDLE thread)
{
    // (DWORD)-1 is the failure result, returned both for an unknown handle and for a handle that
    // is not a ThreadObject.
    return mfpcommon::CallAtBoundary<DWORD>(static_cast<DWORD>(-1), [&]() -> DWORD {
        auto object = mfpwin::LookupHandleAs<mfpwin::ThreadObject>(thread);
        if (!object) return static_cast<DWORD>(-1);
        return object->Resume();
    });
}

MFPAPI BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        // Looked up as ThreadLike rather than ThreadObject, unlike ResumeThread.
        auto object = mfpwin::LookupHandleAs<mfpwin::ThreadLike>(thread);
        if (!object) return FALSE;
        if (!exitCode) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        *exitCode = object->ExitCode();
        return TRUE;
    });
}

MFPAPI HANDLE GetCurrentThread(void)
{
    return mfpcommon::CallAtBoundary<HANDLE>(
        nullptr, [&]() -> HANDLE { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); });
}

MFPAPI DWORD GetCurrentThreadId(void)
{
    // The same gettid value that RunThread passes to Started, so it matches the id CreateThread
    // reported.
    return mfpcommon::CallAtBoundary<DWORD>(0, [&]() -> DWORD { return static_cast<DWORD>(gettid()); });
}
