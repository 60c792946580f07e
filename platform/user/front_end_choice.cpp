// Which front end shows the windows: MFP_UI=gtk or MFP_UI=headless, and without the variable GTK
// whenever a display can be opened. The variable is read on every call so that a test which sets
// it before opening its first window gets the front end it asked for.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "user/front_end.h"

namespace mfpwin::user {

FrontEnd &CurrentFrontEnd()
{
    const char *choice = std::getenv("MFP_UI");
    if (choice != nullptr && std::strcmp(choice, "headless") == 0) return HeadlessFrontEnd();
    bool wantsGtk = choice != nullptr && std::strcmp(choice, "gtk") == 0;
    bool displayNamed = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!wantsGtk && !displayNamed) return HeadlessFrontEnd();
    if (FrontEnd *gtk = GtkFrontEnd()) return *gtk;
    if (wantsGtk) {
        static const bool warned =
            std::fputs("mfpwin: MFP_UI=gtk but no display can be opened; windows are not shown\n", stderr) >= 0;
        (void)warned;
    }
    return HeadlessFrontEnd();
}

}  // namespace mfpwin::user
