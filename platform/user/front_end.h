// The front end shows the windows of the window manager to a user. The window state lives in the
// window manager alone; a front end only observes it and turns a user's actions into messages.
// Two exist: the GTK front end (real windows on a display) and the headless one (no screen; modal
// windows are answered at once). MFP_UI=gtk|headless chooses; unset, GTK is used when a display
// can be opened.
#pragma once

#include <string>

#include "user/front_end_export.h"

#include "mfpwin/user.h"

namespace mfpwin::user {

enum class ModalKind { Dialog, MessageBox };

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    virtual const char *Name() const = 0;
    virtual void WindowCreated(HWND window) = 0;
    virtual void WindowChanged(HWND window) = 0;
    virtual void WindowDestroyed(HWND window) = 0;
    // Returns once the window's current state is on screen (UpdateWindow): a thread about to block
    // leaves its latest text visible.
    virtual void ShowNow(HWND window) = 0;
    // A modal window is ready and no automation handler is installed: let the user answer it.
    // Returns when the user has acted or may act (the modal loop then runs until the window ends).
    virtual void RunModal(HWND window, ModalKind kind) = 0;
    // The screen's rectangle, the desktop window's size.
    virtual RECT ScreenRect() const = 0;
    // Where a top-level window or control is shown, in screen pixels; false when it is not shown.
    virtual bool ShownRect(HWND window, RECT &rect) = 0;
    // Where a shown top-level window's client area (below its title bar) is, in screen pixels.
    virtual bool ShownClientRect(HWND window, RECT &rect) = 0;
    // The text a shown control shows a person (mnemonic marks removed), in the process code page.
    virtual bool ShownText(HWND control, std::string &text) = 0;
    // Writes a PNG of a shown top-level window; false when it is not shown or the file fails.
    virtual bool Capture(HWND window, const char *path) = 0;
};

MFPWIN_FRONT_END_EXPORT FrontEnd &CurrentFrontEnd();
FrontEnd &HeadlessFrontEnd();
// The GTK front end when its module is installed and a display can be opened, else nullptr.
FrontEnd *GtkFrontEnd();

}  // namespace mfpwin::user
