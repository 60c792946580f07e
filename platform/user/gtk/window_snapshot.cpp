/*
 * Copies the state of a top-level window and of each handle in its children list into a
 * WindowSnapshot. Fields kept in the window records are copied while WindowTableMutex is held.
 * State that only a control's own procedure keeps is then read through messages, after the lock is
 * released, so no message is sent while the table lock is held. Class names are lowercased first,
 * and ReadControlState chooses by them what to read.
 */
#include "user/gtk/window_snapshot.h"

#include <algorithm>
#include <cctype>

#include "mfpwin/automation.h"
#include "user/controls/image_list.h"
#include "user/dialog.h"
#include "user/window_table.h"
#include "common/ascii_case.h"

namespace mfpwin::user {
namespace {

FontSnapshot FontFrom(HFONT handle)
{
    FontSnapshot font;
    // When FontOf does not resolve the handle, the snapshot keeps its default face and size.
    if (std::shared_ptr<const FontObject> object = FontOf(handle)) {
        font.face = object->faceName;
        font.pointSize = object->pointSize;
    }
    return font;
}

std::vector<std::string> ItemsOf(HWND control, int count)
{
    std::vector<std::string> items;
    for (int index = 0; index < count; ++index) {
        // The call without a buffer returns the length; the buffer gets one extra byte for the
        // terminator and is then cut back to that length. A negative length counts as 0 and gives
        // an empty item.
        int length = MfpGetItemText(control, index, nullptr, 0);
        std::string item(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
        MfpGetItemText(control, index, item.data(), static_cast<int>(item.size()));
        item.resize(static_cast<size_t>(std::max(length, 0)));
        items.push_back(std::move(item));
    }
    return items;
}

// Each list view item's picture from the list's normal image list (transparent where the
// list's mask colour was).
std::vector<std::shared_ptr<const Picture>> ItemPicturesOf(HWND listView, int count)
{
    std::vector<std::shared_ptr<const Picture>> pictures;
    // Without a normal image list the result is empty rather than one null entry per item.
    auto list = ImageListOf(reinterpret_cast<HIMAGELIST>(SendMessageA(listView, LVM_GETIMAGELIST, LVSIL_NORMAL, 0)));
    if (!list) return pictures;
    for (int index = 0; index < count; ++index) {
        LVITEMA item{};
        item.mask = LVIF_IMAGE;
        item.iItem = index;
        std::shared_ptr<Picture> picture;
        // An item whose image index lies outside the list keeps a null picture, so the result
        // holds one entry per item, in step with the items.
        if (SendMessageA(listView, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) && item.iImage >= 0 &&
            static_cast<size_t>(item.iImage) < list->images.size()) {
            picture = std::make_shared<Picture>();
            picture->width = list->cx;
            picture->height = list->cy;
            // Each picture takes the list's cell size, cx by cy, and its pixels from the image at
            // that index.
            picture->pixels = list->images[static_cast<size_t>(item.iImage)];
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// The parts only the control's own procedure knows, read through its messages.
void ReadControlState(ControlSnapshot &control)
{
    HWND handle = control.handle;
    const std::string &name = control.className;
    // TakeWindowSnapshot lowercases the class names first, so these comparisons are exact.
    if (name == "button") {
        control.check = static_cast<int>(SendMessageA(handle, BM_GETCHECK, 0, 0));
    } else if (name == "combobox") {
        control.items = ItemsOf(handle, static_cast<int>(SendMessageA(handle, CB_GETCOUNT, 0, 0)));
        control.selected = static_cast<int>(SendMessageA(handle, CB_GETCURSEL, 0, 0));
    } else if (name == "syslistview32") {
        int count = static_cast<int>(SendMessageA(handle, LVM_GETITEMCOUNT, 0, 0));
        control.items = ItemsOf(handle, count);
        control.itemPictures = ItemPicturesOf(handle, count);
        control.selected =
            static_cast<int>(SendMessageA(handle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    } else if (name == "edit" || name == "sysdatetimepick32") {
        // A picker answers with the picture its arrows change.
        DWORD start = 0, end = 0;
        SendMessageA(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        control.selectionStart = static_cast<int>(start);
        control.selectionEnd = static_cast<int>(end);
    } else if (name == "scrollbar") {
        // cbSize and SIF_ALL must be set before GetScrollInfo fills in the range, page and
        // position.
        control.scroll.cbSize = sizeof control.scroll;
        control.scroll.fMask = SIF_ALL;
        GetScrollInfo(handle, SB_CTL, &control.scroll);
    } else if (name == "static") {
        // Only icon and bitmap statics get a picture; any other type leaves it empty.
        DWORD type = control.style & SS_TYPEMASK;
        if (type == SS_ICON)
            control.picture = PictureOf(reinterpret_cast<HGDIOBJ>(SendMessageA(handle, STM_GETICON, 0, 0)));
        else if (type == SS_BITMAP)
            control.picture = PictureOf(reinterpret_cast<HGDIOBJ>(SendMessageA(handle, STM_GETIMAGE, IMAGE_BITMAP, 0)));
    }
}

// The system icons of message boxes have no pixels of their own: the desktop theme draws them.
const char *ThemedIconFor(UINT messageBoxType)
{
    // Only the icon bits of the box's type are looked at; any other value gives an empty name.
    switch (messageBoxType & MB_ICONMASK) {
    case MB_ICONHAND: return "dialog-error-symbolic";
    case MB_ICONQUESTION: return "dialog-question-symbolic";
    case MB_ICONEXCLAMATION: return "dialog-warning-symbolic";
    case MB_ICONASTERISK: return "dialog-information-symbolic";
    default: return "";
    }
}

}  // namespace

HWND TopLevelWindowOf(HWND window)
{
    HWND current = window;
    // Climbs through the parents to the first window without WS_CHILD. Reaching a null parent, or
    // reaching the limit of 64 steps, which also ends a cycle, gives nullptr.
    for (int depth = 0; current != nullptr && depth < 64; ++depth) {
        if (!(GetWindowLongA(current, GWL_STYLE) & WS_CHILD)) return current;
        current = GetParent(current);
    }
    return nullptr;
}

bool TakeWindowSnapshot(HWND topLevel, WindowSnapshot &snapshot)
{
    std::vector<HWND> children;
    {
        // A window that is no longer in the table fails the snapshot before the lock is taken.
        std::shared_ptr<Window> record = FindWindowRecord(topLevel);
        if (!record) return false;
        std::lock_guard lock(WindowTableMutex());
        snapshot.handle = topLevel;
        snapshot.owner = record->owner;
        snapshot.title = record->text;
        snapshot.style = record->style;
        snapshot.exStyle = record->exStyle;
        snapshot.rect = record->rect;
        snapshot.font = FontFrom(record->font);
        // The child list is copied so that the loop below can run without the lock.
        children = record->children;
    }
    UINT messageBoxType = 0;
    if (DialogState *dialog = StateOf<DialogState>(topLevel)) {
        snapshot.modal = dialog->modal;
        snapshot.messageBox = dialog->messageBox;
        messageBoxType = dialog->messageBoxType;
    }
    HWND focus = GetFocus();
    // The focus is recorded only when it lies inside this window; otherwise it is null.
    snapshot.focus = focus != nullptr && IsChild(topLevel, focus) ? focus : nullptr;
    for (HWND child : children) {
        ControlSnapshot control;
        {
            std::shared_ptr<Window> record = FindWindowRecord(child);
            // A child removed since the list was copied is skipped.
            if (!record) continue;
            std::lock_guard lock(WindowTableMutex());
            control.handle = child;
            control.className = record->windowClass ? record->windowClass->name : std::string();
            control.id = record->id;
            control.style = record->style;
            control.rect = record->rect;
            control.text = record->text;
            control.font = FontFrom(record->font);
        }
        control.className = mfpcommon::AsciiLowerCopy(control.className);
        ReadControlState(control);
        // An icon static of a message box that has no picture of its own gets the theme icon name
        // for the box's icon type.
        if (snapshot.messageBox && control.className == "static" && !control.picture &&
            (control.style & SS_TYPEMASK) == SS_ICON)
            control.themedIcon = ThemedIconFor(messageBoxType);
        snapshot.controls.push_back(std::move(control));
    }
    return true;
}

}  // namespace mfpwin::user
