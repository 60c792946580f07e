// Static controls: text, and pictures (bitmap or icon).
#include "user/controls/control_procedures.h"
#include "user/gdi_objects.h"
#include "user/window_table.h"

namespace mfpwin::user {
namespace {

class StaticState : public WindowState {
public:
    HANDLE image = nullptr;
    UINT imageType = IMAGE_BITMAP;
    // The picture the dialog template named, loaded for this control and deleted with it.
    HANDLE templateImage = nullptr;
};

// Deletes the template's picture when the control still shows it; one that was replaced
// belongs to whoever replaced it (STM_SETIMAGE handed it back to them).
void DeleteTemplateImage(StaticState &state)
{
    if (state.templateImage == nullptr) return;
    if (state.image == state.templateImage) {
        if (state.imageType == IMAGE_ICON)
            DestroyIcon(static_cast<HICON>(state.image));
        else
            DeleteObject(state.image);
        state.image = nullptr;
    }
    state.templateImage = nullptr;
}

// As on Windows, a picture static takes the size of its picture unless it centres the picture in
// its own rectangle.
void FitToPicture(HWND control, HANDLE image)
{
    if (GetWindowLongA(control, GWL_STYLE) & SS_CENTERIMAGE) return;
    std::shared_ptr<const Picture> picture = PictureOf(static_cast<HGDIOBJ>(image));
    if (picture && picture->width > 0 && picture->height > 0)
        SetWindowPos(control, nullptr, 0, 0, picture->width, picture->height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HANDLE ExchangeImage(StaticState &state, UINT type, HANDLE image)
{
    HANDLE previous = state.imageType == type ? state.image : nullptr;
    state.image = image;
    state.imageType = type;
    return previous;
}

}  // namespace

LRESULT CALLBACK StaticProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    StaticState &state = EnsureStateOf<StaticState>(control);
    switch (message) {
    case STM_SETIMAGE: {
        HANDLE previous = ExchangeImage(state, static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
        FitToPicture(control, reinterpret_cast<HANDLE>(lParam));
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE: return state.imageType == wParam ? reinterpret_cast<LRESULT>(state.image) : 0;
    case STM_SETICON: {
        HANDLE previous = ExchangeImage(state, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
        FitToPicture(control, reinterpret_cast<HANDLE>(wParam));
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON: return state.imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(state.image) : 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCDESTROY: DeleteTemplateImage(state); return 0;
    default: return DefWindowProcA(control, message, wParam, lParam);
    }
}

void SetStaticTemplatePicture(HWND control, UINT type, HANDLE picture)
{
    if (type == IMAGE_ICON)
        SendMessageA(control, STM_SETICON, reinterpret_cast<WPARAM>(picture), 0);
    else
        SendMessageA(control, STM_SETIMAGE, type, reinterpret_cast<LPARAM>(picture));
    if (StaticState *state = StateOf<StaticState>(control); state != nullptr && state->image == picture)
        state->templateImage = picture;
}

}  // namespace mfpwin::user
