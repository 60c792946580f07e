// mfpctl res render: a plain software drawing of a dialog template or a bitmap into a PNG file,
// so a person can look at a library's resources without a screen or a front end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mfpwin.h"
#include "resource_view.h"

namespace mfpctl::res {

// Each returns an empty text when the file is written, otherwise what went wrong.
//
// The dialog's controls are placed where the platform places them (the dialog is created
// headless and its units mapped with MapDialogRect), then drawn as boxes, texts and pictures.
std::string RenderDialog(HMODULE module, const DialogView &dialog, const std::optional<WORD> &language,
                         const std::string &pngPath);
std::string RenderBitmap(const BitmapView &bitmap, const std::string &pngPath);
// Every bitmap in a grid, each scaled down to fit its cell and labelled with its identifier.
std::string RenderContactSheet(const std::vector<BitmapView> &bitmaps, const std::string &pngPath);

}  // namespace mfpctl::res
