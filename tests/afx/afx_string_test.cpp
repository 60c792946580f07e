// The class library's own pieces: text, time, worker threads, and the module state switch.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "afx/afx.h"

namespace {

TEST(CStringTest, EditingAndComparing)
{
    CString text("  Tab Printing  ");
    text.Trim();
    EXPECT_EQ(text, "Tab Printing");
    EXPECT_EQ(text.GetLength(), 12);
    EXPECT_EQ(text.Left(3), "Tab");
    EXPECT_EQ(text.Right(8), "Printing");
    EXPECT_EQ(text.Mid(4, 5), "Print");
    // A start past the end gives an empty string.
    EXPECT_EQ(text.Mid(40), "");
    EXPECT_EQ(text.Find("Print"), 4);
    EXPECT_EQ(text.Find('z'), -1);
    EXPECT_EQ(text.CompareNoCase("tab printing"), 0);
    EXPECT_NE(text.Compare("tab printing"), 0);
    // Replace returns the number of replacements made.
    EXPECT_EQ(CString("1,5").Replace(',', '.'), 1);
    CString path("a-b-c");
    // Each of the two hyphens is doubled, so there are 2 replacements and the result is "a--b--c".
    EXPECT_EQ(path.Replace("-", "--"), 2);
    EXPECT_EQ(path, "a--b--c");
    CString formatted;
    formatted.Format("%d %s", 12, "Page numbers left blank");
    EXPECT_EQ(formatted, "12 Page numbers left blank");
    EXPECT_EQ(AfxFormatText("Enter an integer between %1 and %2.", "1", "99"), "Enter an integer between 1 and 99.");
    CString buffer;
    // GetBuffer(10) gives room for ten characters and a terminator, hence 11 for snprintf;
    // ReleaseBuffer without a length then takes the length up to the terminator, which is 10.
    std::snprintf(buffer.GetBuffer(10), 11, "%s", "0123456789");
    buffer.ReleaseBuffer();
    EXPECT_EQ(buffer.GetLength(), 10);
}

TEST(CTimeTest, LocalFieldsRoundTrip)
{
    CTime moment(2037, 12, 31, 23, 59, 0);
    EXPECT_EQ(moment.GetYear(), 2037);
    EXPECT_EQ(moment.GetMonth(), 12);
    EXPECT_EQ(moment.GetMinute(), 59);
    SYSTEMTIME local;
    ASSERT_TRUE(moment.GetAsSystemTime(local));
    // Converting to SYSTEMTIME and back gives an equal moment.
    EXPECT_EQ(CTime(local), moment);
    EXPECT_GT(CTime(2038, 1, 20, 0, 0, 0).GetTime(), 0x7FFFFFFF);  // past the 32-bit limit
}

UINT Twice(LPVOID param) { return 2 * *static_cast<UINT *>(param); }

TEST(AfxThreadTest, SuspendedThreadRunsAfterResumeAndReportsItsCode)
{
    UINT input = 21;
    CWinThread *thread = AfxBeginThread(Twice, &input, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    // Keeps the object after the thread ends, so its exit code can still be read; the test then
    // deletes it itself.
    thread->m_bAutoDelete = FALSE;
    EXPECT_NE(thread->m_nThreadID, 0u);
    // 258 is the Windows WAIT_TIMEOUT code: the short wait ends before the suspended thread can
    // run.
    EXPECT_EQ(thread->WaitForEnd(20), 258u);  // still suspended
    // ResumeThread gives the previous suspend count, which is 1 for a thread created suspended.
    EXPECT_EQ(thread->ResumeThread(), 1u);
    EXPECT_EQ(thread->WaitForEnd(), 0u);
    // Twice doubles the input 21, giving the exit code 42.
    EXPECT_EQ(thread->GetExitCode(), 42u);
    delete thread;
    EXPECT_EQ(AfxBeginThread(nullptr, nullptr), nullptr);
}

void SwitchAndThrow()
{
    // Switches the current module state until the end of this scope; the throw leaves the scope
    // early, and the switch must still be undone.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
    throw std::runtime_error("leaving early");
}

TEST(ModuleStateTest, SwitchIsUndoneOnEveryPath)
{
    AFX_MODULE_STATE *before = AfxGetModuleState();
    EXPECT_NE(before, AfxGetStaticModuleState());
    EXPECT_THROW(SwitchAndThrow(), std::runtime_error);
    EXPECT_EQ(AfxGetModuleState(), before);
    AFX_MODULE_STATE *seenOnWorker = nullptr;
    {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        // Each thread has its own current state.
        std::thread([&] { seenOnWorker = AfxGetModuleState(); }).join();
        EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
    }
    EXPECT_EQ(seenOnWorker, before);
    EXPECT_EQ(AfxGetModuleState(), before);
}

}  // namespace
