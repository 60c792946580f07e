// Built when GTK 3 was not found: there is no GTK front end, so windows are headless.
#include "user/front_end.h"

namespace mfpwin::user {

FrontEnd *GtkFrontEnd() { return nullptr; }

}  // namespace mfpwin::user
