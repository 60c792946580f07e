/*
 * Runs a private Xvfb server for the process, points DISPLAY and MFP_UI at it for the GTK front
 * end, and drives shown windows with xdotool commands run through the shell. SetUp must come
 * first: it skips the test when either tool is missing, starts the server at most once per process
 * through a function-local static, and saves the caller's MFP_UI so that TearDown can restore it.
 * Click, Type and Key all go through RunTool, which fails the test on a non-zero exit status.
 * CheckScreenshot writes one PNG per test and samples each control's rectangle in it, and
 * ScreenshotShowsColour reads that same file back to look for one colour.
 */
#include "screen_fixture.h"

#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace screentest {
namespace {

// std::system returns zero only when the shell's command -v finds the program; its output is
// discarded.
bool OnPath(const char *program)
{
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts Xvfb, which picks a free display and writes its number to the pipe.
pid_t StartServer(std::string &display)
{
    // Through -displayfd, Xvfb writes its display number into fds[1], and the parent reads it from
    // fds[0].
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Xvfb's own output goes to /dev/null so that it does not mix with the test's output.
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        // The write end's descriptor number is passed as text; it survives exec because pipe sets
        // no close-on-exec flag.
        std::string fd = std::to_string(fds[1]);
        // Xvfb runs under a shell rather than as this process's own child: as a direct child of a
        // test process it was seen to end shortly after starting.
        execlp("sh", "sh", "-c", "Xvfb \"$@\"", "sh", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
               "-nolisten", "tcp", "-terminate", static_cast<char *>(nullptr));
        // This is reached only if execlp fails; _exit keeps the child from running the parent's
        // exit handlers.
        _exit(127);
    }
    // The parent closes its copy of the write end so that read sees end of file if Xvfb dies
    // without writing.
    close(fds[1]);
    char number[32] = {};
    size_t length = 0;
    // Reads one byte at a time until a newline, end of file or 31 characters; for example, "99\n"
    // gives length 2 and display ":99".
    while (length < sizeof number - 1) {
        ssize_t got = read(fds[0], number + length, 1);
        if (got <= 0 || number[length] == '\n') break;
        ++length;
    }
    close(fds[0]);
    number[length] = '\0';
    // Nothing was read, so the start failed: the shell child is killed and reaped, and -1 makes
    // SetUp's assertion fail.
    if (length == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    display = std::string(":") + number;
    return pid;
}

// Wraps the text in single quotes for the shell; each embedded quote becomes '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string &text)
{
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

// The condition is checked before the deadline, so a condition that already holds returns true at
// once, even with a timeout of 0.
bool WaitFor(const std::function<bool()> &condition, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void ScreenTest::SetUp()
{
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed for screen tests";
    // The GTK front end opens its display once per process, so the server lives as long as the
    // process: it ends by itself (-terminate) when the process closes its connection. Each test
    // runs in a process of its own under ctest, so each gets a fresh server.
    static std::string display;
    // The static initialiser calls StartServer only on the first SetUp in the process; later tests
    // reuse that display, and a failed start stays failed.
    static const pid_t server = StartServer(display);
    ASSERT_GT(server, 0) << "Xvfb did not start";
    setenv("DISPLAY", display.c_str(), 1);
    // Whether MFP_UI was set is kept apart from its value, so that TearDown can tell an unset
    // variable from an empty one.
    const char *ui = std::getenv("MFP_UI");
    hadUi_ = ui != nullptr;
    if (hadUi_) savedUi_ = ui;
    setenv("MFP_UI", "gtk", 1);
    ASSERT_STREQ(MfpGetFrontEndName(), "gtk");
}

void ScreenTest::TearDown()
{
    if (hadUi_)
        setenv("MFP_UI", savedUi_.c_str(), 1);
    else
        unsetenv("MFP_UI");
}

// After a timeout this returns the last FindWindowA result, which may be null or a window that is
// not yet shown.
HWND ScreenTest::WaitForWindow(const char *className, const std::string &caption)
{
    HWND found = nullptr;
    WaitFor([&] {
        found = FindWindowA(className, caption.empty() ? nullptr : caption.c_str());
        RECT rect;
        return found != nullptr && MfpGetShownRect(found, &rect);
    });
    return found;
}

RECT ScreenTest::WaitUntilShown(HWND window)
{
    RECT rect{};
    // If the window is never shown, the rectangle stays zeroed; the failure is recorded, but the
    // test goes on.
    EXPECT_TRUE(WaitFor([&] { return MfpGetShownRect(window, &rect) != FALSE; })) << "window never shown";
    return rect;
}

void ScreenTest::RunTool(const std::string &arguments)
{
    std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

void ScreenTest::Click(HWND control)
{
    RECT rect = WaitUntilShown(control);
    // Clicks at the centre of the shown rectangle: left 100, right 180, top 40 and bottom 64 give
    // (140, 52).
    int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    RunTool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

void ScreenTest::Type(const std::string &text) { RunTool("type --delay 30 " + Quoted(text)); }

void ScreenTest::Key(const std::string &keyName) { RunTool("key " + keyName); }

std::string ScreenTest::CheckScreenshot(HWND window)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The file is named after the suite and the test, so each test overwrites only its own
    // screenshot.
    std::string path = ::testing::TempDir() + "screen_" + test->test_suite_name() + "_" + test->name() + ".png";
    RECT windowRect = WaitUntilShown(window);
    // The window may still be drawing its first frame: retry until the file is written.
    EXPECT_TRUE(WaitFor([&] { return MfpCaptureWindow(window, path.c_str()) != FALSE; })) << path;
    cairo_surface_t *image = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << path;
    // When the PNG cannot be read, the failure is already recorded and the path is still returned.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return path;
    }
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char *pixels = cairo_image_surface_get_data(image);
    // Only the width is compared with the window's shown rectangle.
    EXPECT_EQ(width, windowRect.right - windowRect.left);
    for (HWND control = GetWindow(window, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
        char text[128] = {};
        GetWindowTextA(control, text, sizeof text);
        bool picture = (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        // Hidden controls, and controls with neither text nor an icon, are skipped.
        if (!IsWindowVisible(control) || (text[0] == '\0' && !picture)) continue;
        RECT rect;
        if (!MfpGetShownRect(control, &rect)) {
            ADD_FAILURE() << "control " << GetDlgCtrlID(control) << " is not shown";
            continue;
        }
        std::vector<uint32_t> colours;
        // Screen coordinates are shifted by the window's origin and clipped to the image; a
        // control at left 230 in a window at left 200 starts at column 30.
        for (int y = std::max<int>(rect.top - windowRect.top, 0);
             y < std::min<int>(rect.bottom - windowRect.top, height); ++y)
            for (int x = std::max<int>(rect.left - windowRect.left, 0);
                 x < std::min<int>(rect.right - windowRect.left, width); ++x) {
                uint32_t pixel;
                // Each pixel is a 32-bit word; memcpy avoids unaligned reads, and the mask drops
                // the top byte, keeping red, green and blue.
                std::memcpy(&pixel, pixels + y * stride + x * 4, sizeof pixel);
                colours.push_back(pixel & 0xFFFFFF);
            }
        // A control counts as marked when any pixel differs from its first one; a rectangle
        // clipped to nothing counts as unmarked.
        bool marked = !colours.empty() &&
                      std::any_of(colours.begin(), colours.end(), [&](uint32_t c) { return c != colours.front(); });
        EXPECT_TRUE(marked) << "control " << GetDlgCtrlID(control) << " (" << text << ") left no mark in " << path;
    }
    cairo_surface_destroy(image);
    return path;
}

bool ScreenTest::ScreenshotShowsColour(const std::string &path, HWND window, HWND control, uint32_t colour)
{
    // Reads the saved file without taking a new capture, so the window must not have moved since
    // the screenshot was taken.
    RECT windowRect = WaitUntilShown(window), rect = WaitUntilShown(control);
    cairo_surface_t *image = cairo_image_surface_create_from_png(path.c_str());
    bool found = false;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(image);
        const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
        const int stride = cairo_image_surface_get_stride(image);
        const unsigned char *pixels = cairo_image_surface_get_data(image);
        // Both loops stop at the first matching pixel.
        for (int y = std::max<int>(rect.top - windowRect.top, 0);
             y < std::min<int>(rect.bottom - windowRect.top, height) && !found; ++y)
            for (int x = std::max<int>(rect.left - windowRect.left, 0);
                 x < std::min<int>(rect.right - windowRect.left, width) && !found; ++x) {
                uint32_t pixel;
                std::memcpy(&pixel, pixels + y * stride + x * 4, sizeof pixel);
                found = (pixel & 0xFFFFFF) == colour;
            }
    } else {
        // An unreadable file records a failure and returns false.
        ADD_FAILURE() << "cannot read " << path;
    }
    cairo_surface_destroy(image);
    return found;
}

}  // namespace screentest
