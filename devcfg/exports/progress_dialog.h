// The progress dialog shown while the worker retrieves the configuration.
#pragma once

#include "devcfg/retrieval_context.h"

namespace mfpdevcfg {

// The dialog procedure of template 8000; the initial parameter is the retrieval context. It
// ends with 0 on the worker's success report (WM_COMMAND 1) and with 1 on its failure report,
// the Cancel button or Escape (WM_COMMAND 2).
INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace mfpdevcfg
