// Which front end shows the windows, and the screen hooks' failures where nothing is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mfpwin.h"

namespace {

// The fixture snapshots the three environment variables that steer the front-end choice and
// restores each one afterwards, so tests that set or unset them leave the process environment as
// they found it.
class FrontEndChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Save("MFP_UI", ui_);
        Save("DISPLAY", display_);
        Save("WAYLAND_DISPLAY", wayland_);
    }
    void TearDown() override
    {
        Restore("MFP_UI", ui_);
        Restore("DISPLAY", display_);
        Restore("WAYLAND_DISPLAY", wayland_);
    }

private:
    // Keeps whether the variable existed apart from its value, so a variable that was absent
    // before the test is removed again instead of being recreated.
    struct Saved {
        bool present = false;
        std::string value;
    };
    static void Save(const char *name, Saved &saved)
    {
        const char *value = std::getenv(name);
        saved.present = value != nullptr;
        if (value) saved.value = value;
    }
    static void Restore(const char *name, const Saved &saved)
    {
        // Overwrite flag 1 replaces whatever value the test left behind.
        if (saved.present)
            setenv(name, saved.value.c_str(), 1);
        else
            unsetenv(name);
    }
    Saved ui_, display_, wayland_;
};

TEST_F(FrontEndChoiceTest, HeadlessWhenAskedForOrWhenNoDisplayCanBeOpened)
{
    setenv("DISPLAY", ":0", 1);
    setenv("MFP_UI", "headless", 1);
    // MFP_UI set to headless wins even though DISPLAY names a display.
    EXPECT_STREQ(MfpGetFrontEndName(), "headless");

    unsetenv("MFP_UI");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // With MFP_UI unset and neither DISPLAY nor WAYLAND_DISPLAY set, there is nothing to open, so
    // the choice falls back to headless.
    EXPECT_STREQ(MfpGetFrontEndName(), "headless");

    // A display that does not exist: GTK cannot open it, so windows stay headless.
    setenv("MFP_UI", "gtk", 1);
    setenv("DISPLAY", ":987", 1);
    EXPECT_STREQ(MfpGetFrontEndName(), "headless");
    unsetenv("MFP_UI");
    // Dropping the request for GTK while the unopenable display is still set also ends headless.
    EXPECT_STREQ(MfpGetFrontEndName(), "headless");
}

TEST_F(FrontEndChoiceTest, ScreenHooksFailWithTheirErrorsWhenNothingIsShown)
{
    setenv("MFP_UI", "headless", 1);
    RECT rect{};
    // A handle value that no window was created with fails both hooks with
    // ERROR_INVALID_WINDOW_HANDLE.
    EXPECT_FALSE(MfpGetShownRect(reinterpret_cast<HWND>(0x7fff1234), &rect));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(MfpCaptureWindow(reinterpret_cast<HWND>(0x7fff1234), "/tmp/x.png"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));

    // A shown window the headless front end does not show.
    HWND window =
        CreateWindowExA(0, "Static", "Shown", WS_POPUP | WS_VISIBLE, 0, 0, 80, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Clearing the error first shows that the ERROR_NOT_FOUND below comes from this call and is
    // not left over from earlier ones.
    SetLastError(0);
    EXPECT_FALSE(MfpGetShownRect(window, &rect));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
    // For the same real window, a null output rect reports ERROR_INVALID_PARAMETER instead of
    // ERROR_NOT_FOUND.
    EXPECT_FALSE(MfpGetShownRect(window, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(MfpCaptureWindow(window, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // With a valid path the capture still fails, because the headless front end shows no window to
    // capture.
    EXPECT_FALSE(MfpCaptureWindow(window, "/tmp/never-written.png"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
    DestroyWindow(window);
}

}  // namespace
