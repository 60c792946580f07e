/*
 * Tests threads and waits: creation, suspension, exit codes, closing a handle early, and
 * WaitForMultipleObjects over events and threads. Gate connects the test to a worker running
 * WaitAtGate. The worker records its thread id, blocks on a manual-reset event and marks its last
 * access to the gate before returning 42. Each test controls when the worker may finish by
 * signalling that event, and the gate must stay alive until the worker has passed it.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "mfpwin.h"

namespace {

struct Gate {
    // This is an unnamed manual-reset event that starts unsignalled. Once set, it stays set, so a
    // worker that arrives after SetEvent still passes.
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // This stays 0 until the worker runs, which lets a test prove that a suspended thread has not
    // started.
    std::atomic<DWORD> seenThreadId{0};
    std::atomic<bool> passed{false};  // the thread's last touch of the gate
    ~Gate() { CloseHandle(release); }
};

DWORD WINAPI WaitAtGate(LPVOID parameter)
{
    auto *gate = static_cast<Gate *>(parameter);
    gate->seenThreadId = GetCurrentThreadId();
    WaitForSingleObject(gate->release, INFINITE);
    gate->passed = true;
    // The return value becomes the thread's exit code, checked as 42.
    return 42;
}

TEST(Threads, RunToTheirExitCodeAndSignalTheirHandle)
{
    Gate gate;
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, WaitAtGate, &gate, 0, &threadId);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(threadId, GetCurrentThreadId());

    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &exitCode));
    EXPECT_EQ(exitCode, STILL_ACTIVE);
    // The worker is still blocked at the gate, so a 30 ms wait on its handle times out.
    EXPECT_EQ(WaitForSingleObject(thread, 30), WAIT_TIMEOUT);

    SetEvent(gate.release);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "an ended thread stays signalled";
    ASSERT_TRUE(GetExitCodeThread(thread, &exitCode));
    EXPECT_EQ(exitCode, 42u);
    EXPECT_EQ(gate.seenThreadId.load(), threadId);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST(Threads, CreatedSuspendedRunOnlyAfterResume)
{
    Gate gate;
    // Releasing the gate first means only the suspension can keep the thread from finishing at
    // once.
    SetEvent(gate.release);
    HANDLE thread = CreateThread(nullptr, 64 * 1024, WaitAtGate, &gate, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 50), WAIT_TIMEOUT);
    EXPECT_EQ(gate.seenThreadId.load(), 0u);
    // ResumeThread returns the previous suspend count: 1 from the suspended start, and 0 once the
    // thread has ended.
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(ResumeThread(thread), 0u);
    CloseHandle(thread);
}

TEST(Threads, HandleMayCloseBeforeTheThreadEnds)
{
    Gate gate;
    HANDLE thread = CreateThread(nullptr, 0, WaitAtGate, &gate, 0, nullptr);
    // After the handle is closed, it no longer names anything, so GetExitCodeThread fails with
    // ERROR_INVALID_HANDLE.
    ASSERT_TRUE(CloseHandle(thread));
    SetEvent(gate.release);
    DWORD exitCode = 0;
    SetLastError(0xDEAD);
    EXPECT_FALSE(GetExitCodeThread(thread, &exitCode));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // The thread still runs without its handle; the gate outlives its last use of it.
    for (int i = 0; i < 1000 && !gate.passed; ++i) Sleep(10);
    EXPECT_TRUE(gate.passed);
}

TEST(Threads, NullStartRoutineIsRefused)
{
    SetLastError(0xDEAD);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Waits, ForAnyReportsTheFirstSignalledAndForAllNeedsEvery)
{
    HANDLE events[3];
    // These are auto-reset events, so each successful wait consumes the signal of the event it
    // reports.
    for (HANDLE &event : events) event = CreateEventA(nullptr, FALSE, FALSE, nullptr);

    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 20), WAIT_TIMEOUT);
    SetEvent(events[2]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 1000), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForSingleObject(events[2], 0), WAIT_TIMEOUT) << "the wait took the auto-reset signal";

    SetEvent(events[0]);
    SetEvent(events[1]);
    // events[2] is unsignalled, so the wait for all three times out.
    EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 20), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_OBJECT_0) << "a failed wait-all takes nothing";
    // The zero-timeout check above consumed events[0], so it is set again before the wait-all that
    // must succeed. That wait then consumes all three signals.
    SetEvent(events[0]);
    SetEvent(events[2]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 1000), WAIT_OBJECT_0);
    for (HANDLE event : events) EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);

    Gate gate;
    // events[0] was consumed by the wait-all, so only the thread's end can satisfy this wait, and
    // it is reported as index 1.
    HANDLE mixed[2] = {events[0], CreateThread(nullptr, 0, WaitAtGate, &gate, 0, nullptr)};
    SetEvent(gate.release);
    EXPECT_EQ(WaitForMultipleObjects(2, mixed, FALSE, 5000), WAIT_OBJECT_0 + 1) << "threads and events together";
    CloseHandle(mixed[1]);

    // A count of zero fails outright, and a null handle in the array fails with
    // ERROR_INVALID_HANDLE.
    EXPECT_EQ(WaitForMultipleObjects(0, events, FALSE, 0), WAIT_FAILED);
    HANDLE withBadHandle[2] = {events[0], nullptr};
    SetLastError(0xDEAD);
    EXPECT_EQ(WaitForMultipleObjects(2, withBadHandle, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    for (HANDLE event : events) CloseHandle(event);
}

TEST(Clock, TickCountAdvancesWithSleep)
{
    DWORD before = GetTickCount();
    ULONGLONG before64 = GetTickCount64();
    Sleep(30);
    // The subtraction is unsigned, so it still gives the elapsed time if the 32-bit tick count
    // wraps between the two reads.
    EXPECT_GE(GetTickCount() - before, 30u);
    EXPECT_GE(GetTickCount64() - before64, 30u);
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
}

}  // namespace
