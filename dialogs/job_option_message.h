// The message boxes of Mirvale's job-option dialogs: one caption, an OK button only.
#pragma once

#include "afx/afx.h"

namespace mfpdialogs {

inline constexpr const char *kJobOptionCaption = "VARNAK Lumora720-940";

// A message box over owner with the string resource as text, the job-option caption and an OK
// button.
void ShowJobOptionMessage(HWND owner, UINT stringId);

}  // namespace mfpdialogs
