// Screen tests: each test process starts its own X server (Xvfb) on a free display, shows windows through
// the GTK front end and acts on them with real input events (xdotool), as a person would.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

#include "mfpwin.h"

namespace screentest {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Waits for a shown top-level window of the class with the caption (any caption when empty).
    HWND WaitForWindow(const char *className, const std::string &caption = {});
    // Waits until the window's control (or the window itself) is on the screen; its rectangle.
    RECT WaitUntilShown(HWND window);
    // Real input through the X server.
    void Click(HWND control);
    void Type(const std::string &text);
    void Key(const std::string &keyName);
    // Saves a screenshot of the window and checks that every visible control left a mark in it
    // (its rectangle is not one flat colour). The path is returned for inspection.
    std::string CheckScreenshot(HWND window);
    // Whether a pixel of the colour (0xRRGGBB) shows inside the control in the window's screenshot.
    bool ScreenshotShowsColour(const std::string &path, HWND window, HWND control, uint32_t colour);

private:
    void RunTool(const std::string &arguments);
    std::string savedUi_;
    bool hadUi_ = false;
};

// Waits until the condition holds (checked every 20 ms), at most the generous deadline.
bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 20000);

}  // namespace screentest
