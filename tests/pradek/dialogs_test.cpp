// Pradek's dialog templates: each parses, has its kind and caption, keeps its controls inside
// its frame, carries the bounds of its bounded controls, and comes up as a window headless.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "mfpwin/automation.h"
#include "platform/user/dialog_template.h"
#include "pradek_library.h"

namespace pradektest {
namespace {

using mfpwin::user::DialogItemTemplate;
using mfpwin::user::DialogTemplate;

// Kind decides which style bits the first test requires, and whether the last test runs the
// template modally or creates it inside a host window.
enum class Kind { Page, Panel, Popup };

// The expected kind and caption of each template; the first test asserts there are exactly 49
// rows.
const struct {
    int id;
    Kind kind;
    const char *caption;
} kDialogs[] = {
    {101, Kind::Page, ""},
    {102, Kind::Page, ""},
    {103, Kind::Popup, "Twin Color"},
    {104, Kind::Popup, "Booklet Details"},
    {106, Kind::Page, ""},
    {107, Kind::Page, ""},
    {108, Kind::Page, ""},
    {109, Kind::Page, ""},
    {110, Kind::Page, ""},
    {120, Kind::Popup, ""},
    {121, Kind::Popup, "PostScript Settings"},
    {122, Kind::Popup, "Primary Tab Dialog"},
    {123, Kind::Popup, ""},
    {124, Kind::Page, ""},
    {127, Kind::Page, "Setup"},
    {128, Kind::Popup, "____XML_COMM____"},
    {129, Kind::Page, ""},
    {134, Kind::Popup, "Custom Margin"},
    {135, Kind::Popup, ""},
    {138, Kind::Page, ""},
    {140, Kind::Page, "Effect"},
    {141, Kind::Popup, "Profile Name"},
    {142, Kind::Popup, "Profile Full"},
    {143, Kind::Popup, "Confirm Profile Delete"},
    {144, Kind::Popup, "Overwrite?"},
    {145, Kind::Popup, "Overlay Image Name"},
    {146, Kind::Popup, "Insert Tab Papers"},
    {147, Kind::Popup, "Password"},
    {149, Kind::Page, ""},
    {152, Kind::Page, "Finishing"},
    {153, Kind::Page, ""},
    {155, Kind::Popup, "Drawer Settings"},
    {156, Kind::Page, ""},
    {157, Kind::Page, ""},
    {158, Kind::Page, ""},
    {160, Kind::Popup, "Password"},
    {161, Kind::Popup, ""},
    {162, Kind::Popup, ""},
    {164, Kind::Panel, ""},
    {165, Kind::Panel, ""},
    {166, Kind::Panel, ""},
    {167, Kind::Popup, "Color Balance Detail"},
    {168, Kind::Popup, "Setting"},
    {169, Kind::Popup, "Inserter Setting"},
    {172, Kind::Popup, ""},
    {173, Kind::Popup, "Restore All Defaults"},
    {175, Kind::Popup, "Confirm Dialog"},
    {176, Kind::Popup, "Account Settings"},
    {177, Kind::Popup, "SNMP IP Address"},
};

// A resource that is not found gives nullopt before the parser is called, so the parser never sees
// empty data.
std::optional<DialogTemplate> Template(HMODULE module, int id)
{
    std::span<const uint8_t> bytes = ResourceBytes(module, RT_DIALOG, id, 0x0409);
    if (bytes.empty()) return std::nullopt;
    return mfpwin::user::ParseDialogTemplate(bytes.data(), bytes.size());
}

bool IsComboBox(const DialogItemTemplate &item)
{
    // A template may name a class by predefined ordinal or by string, so both forms are checked.
    return item.windowClass.isOrdinal ? item.windowClass.ordinal == 0x0085 : item.windowClass.name == "ComboBox";
}

TEST_F(PradekTest, TemplatesHaveTheirKindCaptionAndFont)
{
    ASSERT_EQ(std::size(kDialogs), 49u);
    for (const auto &dialog : kDialogs) {
        std::optional<DialogTemplate> parsed = Template(module_, dialog.id);
        ASSERT_TRUE(parsed) << dialog.id;
        EXPECT_TRUE(parsed->extended) << dialog.id;
        EXPECT_TRUE(parsed->hasFont) << dialog.id;
        EXPECT_EQ(parsed->fontName, "MS Shell Dlg") << dialog.id;
        EXPECT_EQ(parsed->pointSize, 8) << dialog.id;
        EXPECT_EQ(parsed->title, dialog.caption) << dialog.id;
        DWORD style = parsed->style;
        switch (dialog.kind) {
        case Kind::Page:
            // Comparing against WS_CAPTION requires both of its bits, not just one of them.
            EXPECT_TRUE((style & WS_CHILD) && !(style & WS_POPUP) && (style & WS_CAPTION) == WS_CAPTION) << dialog.id;
            break;
        case Kind::Panel:
            EXPECT_TRUE((style & WS_CHILD) && (style & DS_CONTROL) && (style & WS_CAPTION) == 0) << dialog.id;
            break;
        case Kind::Popup:
            EXPECT_TRUE((style & WS_POPUP) && !(style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION &&
                        (style & DS_MODALFRAME))
                << dialog.id;
            break;
        }
        // Templates 127, 140 and 152 have no controls; the comparison also requires every other
        // template to have at least one.
        bool container = dialog.id == 127 || dialog.id == 140 || dialog.id == 152;
        EXPECT_EQ(parsed->items.empty(), container) << dialog.id;
    }
}

// Every control lies inside its dialog (a combo box by its closed field; its list may drop
// below), and every control text is English.
TEST_F(PradekTest, ControlsLieInsideTheirDialog)
{
    for (const auto &dialog : kDialogs) {
        std::optional<DialogTemplate> parsed = Template(module_, dialog.id);
        ASSERT_TRUE(parsed) << dialog.id;
        for (const DialogItemTemplate &item : parsed->items) {
            // A combo box's cy includes its drop-down list, so only the closed field, at most 14
            // units, must fit; a combo at y 50 with cy 100 is checked as reaching 64.
            int height = IsComboBox(item) ? std::min<int>(item.cy, 14) : item.cy;
            EXPECT_TRUE(item.x >= 0 && item.y >= 0 && item.cx > 0 && height > 0 && item.x + item.cx <= parsed->cx &&
                        item.y + height <= parsed->cy)
                << "dialog " << dialog.id << " control " << item.id << " at " << item.x << "," << item.y << " size "
                << item.cx << "x" << height << " in " << parsed->cx << "x" << parsed->cy;
            const std::string &text = item.title.name;
            // The range 1 to 0x7E rejects any byte of 0x80 and up whether char is signed
            // (negative) or unsigned (0x80 or more).
            EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 0x7F; }))
                << dialog.id << " " << text;
        }
    }
}

// Returns the first control with the id, or null; the pointer refers into dialog.items and is
// valid only while that template lives.
const DialogItemTemplate *Control(const DialogTemplate &dialog, int id)
{
    for (const DialogItemTemplate &item : dialog.items)
        if (item.id == id) return &item;
    return nullptr;
}

TEST_F(PradekTest, BoundedControlsCarryTheirRange)
{
    const struct {
        int dialog, control;
        short minimum, maximum, divisor;
    } kBounds[] = {
        {101, 1005, 25, 400, 1},      // manual scale, percent
        {101, 1008, 1, 999, 1},       // copies
        {122, 1352, 100, 200, 10},    // tab extension, mm
        {122, 1353, 0, 300, 10},      // image shift width, mm
        {134, 1381, 42, 1000, 10},    // left margin, mm
        {134, 1384, 42, 1000, 10},    // bottom margin, mm
        {135, 1393, 1000, 2970, 10},  // custom paper length, mm
        {135, 1394, 1480, 4320, 10},  // custom paper width, mm
        {146, 1454, 100, 200, 10},    // tab extension, mm
        {147, 1471, 1, 63, 1},        // private-print password length
        {160, 1513, 1, 63, 1},        // box password length
        {167, 1541, -4, 4, 1},        // cyan, low
        {167, 1552, -4, 4, 1},        // black, high
    };
    for (const auto &bound : kBounds) {
        std::optional<DialogTemplate> parsed = Template(module_, bound.dialog);
        ASSERT_TRUE(parsed) << bound.dialog;
        const DialogItemTemplate *item = Control(*parsed, bound.control);
        ASSERT_NE(item, nullptr) << bound.dialog << "/" << bound.control;
        // The creation data must be exactly three shorts: minimum, maximum and divisor, in that
        // order.
        ASSERT_EQ(item->creationData.size(), 6u) << bound.dialog << "/" << bound.control;
        short words[3];
        // Copied out with memcpy because the creation data bytes need not be aligned for short.
        std::memcpy(words, item->creationData.data(), sizeof words);
        EXPECT_EQ(words[0], bound.minimum) << bound.dialog << "/" << bound.control;
        EXPECT_EQ(words[1], bound.maximum) << bound.dialog << "/" << bound.control;
        EXPECT_EQ(words[2], bound.divisor) << bound.dialog << "/" << bound.control;
    }
}

TEST_F(PradekTest, PromptsCarryTheirButtons)
{
    const struct {
        int dialog, control;
        const char *text;
    } kTexts[] = {{123, IDOK, "&Continue"}, {123, IDCANCEL, "&Abort"}, {128, IDOK, "Print"}, {128, IDCANCEL, "Cancel"}};
    for (const auto &row : kTexts) {
        std::optional<DialogTemplate> parsed = Template(module_, row.dialog);
        ASSERT_TRUE(parsed);
        const DialogItemTemplate *item = Control(*parsed, row.control);
        ASSERT_NE(item, nullptr) << row.dialog << "/" << row.control;
        EXPECT_EQ(item->title.name, row.text);
    }
    std::optional<DialogTemplate> prompt = Template(module_, 123);
    ASSERT_TRUE(prompt);
    // The prompt must also carry this label among its controls.
    EXPECT_TRUE(std::any_of(prompt->items.begin(), prompt->items.end(),
                            [](const DialogItemTemplate &item) { return item.title.name == "&Department Code:"; }));
}

// Each control's text as the window shows it, in template order.
std::vector<std::string> ControlTexts(HWND window)
{
    std::vector<std::string> texts;
    // Walks the children from the first child along GW_HWNDNEXT; the tests expect this order to
    // match the template's; each text is read into a 512-byte buffer, so at most 511 characters.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[512] = {};
        GetWindowTextA(child, text, sizeof text);
        texts.push_back(text);
    }
    return texts;
}

// The text each control of the template carries; a picture's title names its image and shows none.
std::vector<std::string> TemplateTexts(const DialogTemplate &dialog)
{
    std::vector<std::string> texts;
    for (const DialogItemTemplate &item : dialog.items) {
        // The class is checked before the style type, because the same type value in a button's
        // style means something else.
        const bool isStatic =
            item.windowClass.isOrdinal ? item.windowClass.ordinal == 0x0082 : item.windowClass.name == "Static";
        const DWORD type = item.style & SS_TYPEMASK;
        const bool picture = isStatic && (type == SS_ICON || type == SS_BITMAP);
        // The expected text is empty when the title is missing, is a resource number, or belongs
        // to an icon or bitmap static.
        texts.push_back(item.title.present && !item.title.isOrdinal && !picture ? item.title.name : "");
    }
    return texts;
}

struct Shown {
    MFP_MODAL_INFO info{};
    std::vector<std::string> texts;
    // seen holds what MfpGetModalInfo returned, so a failed lookup is told apart from empty info.
    bool seen = false;
};

// Runs while the pop-up is modal: records its info and the texts its controls show, then presses
// Escape to close it.
void CALLBACK RecordAndClose(HWND window, void *context)
{
    auto *shown = static_cast<Shown *>(context);
    shown->seen = MfpGetModalInfo(window, &shown->info);
    shown->texts = ControlTexts(window);
    MfpAutomationPressEscape(window);
}

// TRUE on WM_INITDIALOG; returning FALSE elsewhere leaves the message to default dialog handling,
// and the dialog ends only on an IDOK or IDCANCEL command, with that id as its result.
INT_PTR CALLBACK PlainDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// Each pop-up comes up modal headless with all its controls, their texts and its caption; pages
// and panels come up inside a host window. A check box's style has the value of a static
// picture's: its text stays.
TEST_F(PradekTest, EveryTemplateComesUpAsAWindow)
{
    // An invisible pop-up that serves only as the parent for the child pages and panels.
    HWND host = CreateWindowExA(0, WC_STATICA, "host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    for (const auto &dialog : kDialogs) {
        std::optional<DialogTemplate> parsed = Template(module_, dialog.id);
        ASSERT_TRUE(parsed) << dialog.id;
        // The raw resource bytes are what the dialog calls read; the parsed copy only supplies the
        // expected values.
        std::span<const uint8_t> bytes = ResourceBytes(module_, RT_DIALOG, dialog.id, 0x0409);
        if (dialog.kind == Kind::Popup) {
            Shown shown;
            // The handler is installed only around the modal call and cleared before any ASSERT,
            // so an early return cannot leave it pointing at this loop's local shown.
            MfpSetAutomationHandler(RecordAndClose, &shown);
            // Escape from the handler must end each pop-up through PlainDialog's IDCANCEL branch.
            EXPECT_EQ(DialogBoxIndirectParamA(module_, bytes.data(), nullptr, PlainDialog, 0), IDCANCEL) << dialog.id;
            MfpSetAutomationHandler(nullptr, nullptr);
            ASSERT_TRUE(shown.seen) << dialog.id;
            EXPECT_STREQ(shown.info.caption, dialog.caption) << dialog.id;
            // The modal window must report one control per template item.
            EXPECT_EQ(shown.info.controlCount, static_cast<int>(parsed->items.size())) << dialog.id;
            EXPECT_EQ(shown.texts, TemplateTexts(*parsed)) << dialog.id;
        } else {
            // Pages and panels are created modeless as children of the host, so no automation
            // handler is involved.
            HWND window = CreateDialogIndirectParamA(module_, bytes.data(), host, PlainDialog, 0);
            ASSERT_NE(window, nullptr) << dialog.id << ": error " << GetLastError();
            EXPECT_EQ(ControlTexts(window), TemplateTexts(*parsed)) << dialog.id;
            // Each window is destroyed before the next template, so only one hangs off the host at
            // a time.
            DestroyWindow(window);
        }
    }
    DestroyWindow(host);
}

}  // namespace
}  // namespace pradektest
