// A copy of what a top-level window and its controls show, taken on the window's own thread so
// that the GTK thread never reads the window manager's per-thread state or waits for the owner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mfpwin/user.h"
#include "user/gdi_objects.h"

namespace mfpwin::user {

struct FontSnapshot {
    std::string face;
    int pointSize = 0;
    bool operator==(const FontSnapshot &) const = default;
};

struct ControlSnapshot {
    HWND handle = nullptr;
    std::string className;  // lower case
    int id = 0;
    DWORD style = 0;
    RECT rect{};  // dialog client pixels
    std::string text;
    FontSnapshot font;
    int check = 0;                                             // buttons
    std::vector<std::string> items;                            // combo boxes and list views
    std::vector<std::shared_ptr<const Picture>> itemPictures;  // list views: each item's image
    int selected = -1;                                         // combo boxes and list views
    // Edits: the selection (the caret where both are equal); pickers: the picture the arrows change.
    int selectionStart = 0;
    int selectionEnd = 0;
    SCROLLINFO scroll{};                     // scroll bars
    std::shared_ptr<const Picture> picture;  // statics showing a bitmap or an icon
    std::string themedIcon;                  // a system icon (message boxes): the theme's icon name
};

struct WindowSnapshot {
    HWND handle = nullptr;
    HWND owner = nullptr;
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};  // screen pixels
    FontSnapshot font;
    bool modal = false;
    bool messageBox = false;
    HWND focus = nullptr;  // the owner thread's focus when it lies inside this window
    std::vector<ControlSnapshot> controls;
};

// The top-level window a window belongs to (itself for a top-level window).
HWND TopLevelWindowOf(HWND window);
// Takes the snapshot; must run on the window's own thread. False when the window is gone.
bool TakeWindowSnapshot(HWND topLevel, WindowSnapshot &snapshot);

}  // namespace mfpwin::user
