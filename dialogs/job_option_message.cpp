/*
 * Shows a string resource in a message box with an OK button only and the job-option caption,
 * owned by the given window.
 */
#include "dialogs/job_option_message.h"

namespace mfpdialogs {

void ShowJobOptionMessage(HWND owner, UINT stringId)
{
    CString text;
    text.LoadString(stringId);
    ::MessageBoxA(owner, text, kJobOptionCaption, MB_OK);
}

}  // namespace mfpdialogs
