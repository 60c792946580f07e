// Window classes, creation, lookup and window state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string>
#include <thread>

#include "mfpwin.h"

namespace {

// Answers WM_USER + 1 with the sum of its parameters, so a call that reaches the procedure with 1
// and 2 returns 3 and a 0 shows it was not reached; every other message goes to DefWindowProcA.
LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1) return static_cast<LRESULT>(wParam + lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

// Only the procedure and the name are set, so the class has no extra window bytes; each test uses
// its own name, since a second registration of a name fails.
ATOM RegisterTestClass(const char *name)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CountingProcedure;
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass);
}

// Class names are ASCII names: in a Turkish locale, where 'I' is not the capital of 'i', "EDIT"
// still means the "Edit" class and "BASICSLIST" a class registered as "BasicsList".
TEST(WindowBasics, ClassNamesMatchWhateverTheLocale)
{
    ASSERT_NE(RegisterTestClass("BasicsList"), 0);
    // Copied into a std::string because the pointer setlocale returns may be overwritten by the
    // next setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The test cannot run without this locale installed, so it stops here instead of passing
    // vacuously.
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.ISO-8859-9"), nullptr) << "scripts/setup generates this locale";
    HWND edit = CreateWindowExA(0, "EDIT", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND own = CreateWindowExA(0, "BASICSLIST", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Restored straight after the two creations and before any ASSERT, so a failing assertion
    // cannot return early and leave the process in the Turkish locale.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(own, nullptr);
    char name[16] = {};
    EXPECT_GT(GetClassNameA(edit, name, sizeof name), 0);
    // GetClassNameA gives the name as registered, not the spelling passed to CreateWindowExA.
    EXPECT_STREQ(name, "Edit");
    DestroyWindow(edit);
    DestroyWindow(own);
}

TEST(WindowBasics, RegisteringAClassTwiceFails)
{
    ASSERT_NE(RegisterTestClass("BasicsTwice"), 0);
    // Seeding the error with a junk value proves that the failing call itself set
    // ERROR_CLASS_ALREADY_EXISTS.
    SetLastError(0xDEAD);
    // Differs from the first name only in case, and still counts as the same class.
    EXPECT_EQ(RegisterTestClass("basicstwice"), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

TEST(WindowBasics, CreatingFromAnUnknownClassFails)
{
    SetLastError(0xDEAD);
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST(WindowBasics, FindWindowMatchesClassTitleOrBoth)
{
    ASSERT_NE(RegisterTestClass("BasicsFind"), 0);
    HWND first = CreateWindowExA(0, "BasicsFind", "Progress", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND second = CreateWindowExA(0, "BasicsFind", "Other", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    struct Case {
        const char *className;
        const char *title;
        HWND expected;
    } cases[] = {
        {"BasicsFind", "Progress", first},  {"basicsfind", nullptr, second}, {nullptr, "Progress", first},
        {"BasicsFind", "Missing", nullptr}, {"Progman", nullptr, nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindWindowA(c.className, c.title), c.expected)
            << (c.className ? c.className : "(any)") << " / " << (c.title ? c.title : "(any)");
    DestroyWindow(second);
    // Once the newer window is gone, the class-only lookup falls back to the older one.
    EXPECT_EQ(FindWindowA("BasicsFind", nullptr), first);
    DestroyWindow(first);
    EXPECT_EQ(FindWindowA("BasicsFind", nullptr), nullptr);
}

TEST(WindowBasics, WindowBelongsToTheCreatingThreadAndProcess)
{
    ASSERT_NE(RegisterTestClass("BasicsThread"), 0);
    HWND mine = CreateWindowExA(0, "BasicsThread", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DWORD myThread = GetWindowThreadProcessId(mine, nullptr);
    DWORD otherThread = 0, otherProcess = 0;
    // join() completes before otherThread and otherProcess are read, so the writes made on the
    // other thread are visible here.
    std::thread([&] {
        HWND theirs = CreateWindowExA(0, "BasicsThread", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        otherThread = GetWindowThreadProcessId(theirs, &otherProcess);
        DestroyWindow(theirs);
    }).join();
    EXPECT_NE(myThread, 0u);
    EXPECT_NE(otherThread, myThread);
    EXPECT_EQ(otherProcess, static_cast<DWORD>(getpid()));
    // A handle that was never created gives thread id 0.
    EXPECT_EQ(GetWindowThreadProcessId(reinterpret_cast<HWND>(0x12345), nullptr), 0u);
    DestroyWindow(mine);
}

TEST(WindowBasics, DestroyedHandleIsNoLongerAWindow)
{
    ASSERT_NE(RegisterTestClass("BasicsDestroy"), 0);
    HWND parent = CreateWindowExA(0, "BasicsDestroy", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "BasicsDestroy", "", WS_CHILD, 0, 0, 1, 1, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(child));
    // Destroying the parent also destroys its child.
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    // A second destroy of the same handle fails.
    EXPECT_FALSE(DestroyWindow(parent));
    // The result is 0, not 1 + 2 = 3, so the message never reached CountingProcedure.
    EXPECT_EQ(SendMessageA(parent, WM_USER + 1, 1, 2), 0);
}

TEST(WindowBasics, TextIsCopiedWithinTheBuffer)
{
    ASSERT_NE(RegisterTestClass("BasicsText"), 0);
    HWND window = CreateWindowExA(0, "BasicsText", "Initial", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    char buffer[8];
    // "Initial" is seven characters, so with its terminator it fills all 8 bytes; the count
    // returned leaves out the terminator.
    EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Initial");
    ASSERT_TRUE(SetWindowTextA(window, "A longer caption"));
    EXPECT_EQ(GetWindowTextLengthA(window), 16);
    std::memset(buffer, 'x', sizeof buffer);
    // With a limit of 5, four characters and a terminator are written and 4 is returned; buffer[5]
    // staying 'x' shows nothing past the limit is touched.
    EXPECT_EQ(GetWindowTextA(window, buffer, 5), 4);
    EXPECT_STREQ(buffer, "A lo");
    EXPECT_EQ(buffer[5], 'x');
    DestroyWindow(window);
}

TEST(WindowBasics, LongsKeepUserDataAndStyles)
{
    ASSERT_NE(RegisterTestClass("BasicsLongs"), 0);
    HWND window = CreateWindowExA(0, "BasicsLongs", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // SetWindowLongPtrA returns the previous value, which is 0 on a new window.
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 0x1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0x1234);
    SetLastError(0xDEAD);
    EXPECT_EQ(GetWindowLongPtrA(window, DWLP_USER), 0);  // no extra bytes in this class
    // The 0 above is a failure, not a stored value, which the error code makes visible.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_POPUP);
    // WS_POPUP without WS_VISIBLE starts hidden until ShowWindow.
    EXPECT_FALSE(IsWindowVisible(window));
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindowEnabled(window));
    // EnableWindow returns whether the window was disabled before the call: FALSE on the first
    // call, TRUE once it has been disabled.
    EXPECT_FALSE(EnableWindow(window, FALSE));
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_TRUE(EnableWindow(window, TRUE));
    // HWND_TOPMOST sets WS_EX_TOPMOST even though moving and sizing are suppressed.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    DestroyWindow(window);
}

TEST(WindowBasics, SystemCursorsLoadAndSwap)
{
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(wait, arrow);
    // Loading the same system cursor again returns the same handle.
    EXPECT_EQ(LoadCursorA(nullptr, IDC_WAIT), wait);
    SetCursor(arrow);
    // SetCursor returns the cursor it replaces.
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(SetCursor(arrow), wait);
    // An id that is not a system cursor yields null instead of a handle.
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
}

TEST(WindowBasics, StockGuiFontIsStable)
{
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT), font);
    // Deleting a stock object reports success but leaves it in place, so the same handle keeps
    // coming back.
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT), font);
}

}  // namespace
