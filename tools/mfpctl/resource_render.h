// mfpctl res render: a plain software drawing of a dialog template or a bitmap into a PNG file,
// so a person can look at a library's resources without a screen or a front end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mfpwin.h"
#include "resource_view.h"

namespace mfpctl {

// Each returns an empty text when the file is written, otherwise what went wrong.
//
// The dialog's controls are placed where the platform places them (the dialog is created
// headless and its units mapped with MapDialogRect), then drawn as boxes, texts and pictures.
std::string RenderDialog(HMODULE module, const DialogView &dialog, const std::optional<WORD> &language,
                         const std::string &pngPath);
std::string RenderBitmap(const BitmapView &bitmap, const std::string &pngPath);
// Every bitmap in a grid, each scaled down to fit its cell and labelled with its identifier.
std::string RenderContactSheet(const std::vector<BitmapView> &bitmaps, const std::string &pngPath);

// The three drawings as the render module (libmfpctlrender.so) hands them out.
struct Renderer {
    std::string (*dialog)(HMODULE, const DialogView &, const std::optional<WORD> &, const std::string &);
    std::string (*bitmap)(const BitmapView &, const std::string &);
    std::string (*contactSheet)(const std::vector<BitmapView> &, const std::string &);
};

}  // namespace mfpctl

// The module's one entry point, looked up by this name once the module is loaded.
extern "C" __attribute__((visibility("default"))) const mfpctl::Renderer *MfpctlRenderer();
