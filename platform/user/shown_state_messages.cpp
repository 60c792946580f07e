/*
 * Reports whether a message changes what a button, edit, static, combo box, scroll bar, date
 * picker or list view shows, or changes a window's font, so the caller knows the front end must
 * look at that window again. Any message not listed returns false.
 */
#include "user/shown_state_messages.h"

#include "mfpwin/controls.h"

namespace mfpwin::user {

bool ChangesShownState(UINT message)
{
    switch (message) {
    case WM_SETFONT:
    case BM_SETCHECK:
    case BM_SETSTYLE:
    case EM_SETSEL:
    case EM_REPLACESEL:
    case EM_SETPASSWORDCHAR:
    case EM_SETREADONLY:
    case STM_SETICON:
    case STM_SETIMAGE:
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_DELETESTRING:
    case CB_RESETCONTENT:
    case CB_SETCURSEL:
    case CB_SELECTSTRING:
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO:
    case SBM_ENABLE_ARROWS:
    case DTM_SETSYSTEMTIME:
    case LVM_SETIMAGELIST:
    case LVM_INSERTITEMA:
    case LVM_DELETEITEM:
    case LVM_DELETEALLITEMS:
    case LVM_SETITEMA:
    case LVM_SETITEMSTATE: return true;
    default: return false;
    }
}

}  // namespace mfpwin::user
