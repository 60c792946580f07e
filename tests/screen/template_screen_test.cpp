// Every dialog template of the three libraries as the GTK front end shows it: each control shows
// its text, the client area has the template's size in the dialog's units, and every control is
// drawn whole inside it. Message boxes fit their text; dialogs open centred; the front end leaves
// the process's locale alone.
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "mirvale.h"
#include "platform/user/dialog_template.h"
#include "mirvale_library.h"
#include "pradek_library.h"
#include "screen_fixture.h"
#include "temp_root.h"
#include "common/ascii_case.h"

using namespace screentest;

namespace {

WORD ReadWord(const uint8_t *bytes) { return static_cast<WORD>(bytes[0] | (bytes[1] << 8)); }

// The text of a label or button as a person reads it: "&Continue" shows "Continue".
std::string WithoutMnemonics(const std::string &text)
{
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

std::string ClassOf(HWND control)
{
    char name[64] = {};
    GetClassNameA(control, name, sizeof name);
    return mfpcommon::AsciiLowerCopy(name);
}

bool Inside(const RECT &inner, const RECT &outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

struct Check {
    std::string where;
    mfpwin::user::DialogTemplate parsed;
    std::vector<std::string> failures;
};

// The text the template gives a control; a picture's title names its image and shows none.
std::string TemplateText(const mfpwin::user::DialogItemTemplate &item)
{
    return item.title.present && !item.title.isOrdinal ? item.title.name : std::string();
}

// What a person would see wrong in a shown dialog.
void CALLBACK CheckShownDialog(HWND dialog, void *context)
{
    auto *check = static_cast<Check *>(context);
    RECT client{};
    if (!WaitFor([&] { return MfpGetShownClientRect(dialog, &client) != FALSE; })) {
        check->failures.push_back(check->where + ": never shown");
        MfpAutomationPressEscape(dialog);
        return;
    }
    RECT expected{0, 0, check->parsed.cx, check->parsed.cy};
    MapDialogRect(dialog, &expected);
    if (client.right - client.left != expected.right || client.bottom - client.top != expected.bottom)
        check->failures.push_back(check->where + ": client area " + std::to_string(client.right - client.left) + "x" +
                                  std::to_string(client.bottom - client.top) + ", template " +
                                  std::to_string(expected.right) + "x" + std::to_string(expected.bottom));
    size_t index = 0;
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT), ++index) {
        if (!IsWindowVisible(control) || index >= check->parsed.items.size()) continue;
        const std::string id = check->where + " control " + std::to_string(GetDlgCtrlID(control));
        RECT shown{};
        if (!MfpGetShownRect(control, &shown)) {
            check->failures.push_back(id + ": not shown");
            continue;
        }
        if (!Inside(shown, client)) check->failures.push_back(id + ": drawn past the client area");
        const std::string className = ClassOf(control);
        const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
        const DWORD type = style & SS_TYPEMASK;
        const bool picture = className == "static" && (type == SS_ICON || type == SS_BITMAP);
        if ((className != "static" && className != "button" && className != "edit") || picture) continue;
        char seen[512] = {};
        MfpGetShownText(control, seen, sizeof seen);
        const std::string text = TemplateText(check->parsed.items[index]);
        const bool literal = className == "edit" || (className == "static" && (style & SS_NOPREFIX));
        const std::string want = literal ? text : WithoutMnemonics(text);
        if (want != seen) check->failures.push_back(id + ": shows \"" + seen + "\", not \"" + want + "\"");
    }
    MfpAutomationPressEscape(dialog);
}

INT_PTR CALLBACK PlainDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class TemplateScreenTest : public ScreenTest {
protected:
    mfptest::TempRoot root_;
};

// Pages and panels are shown as pop-ups of their own: the driver shows them inside its property
// sheets, which are not part of the libraries.
TEST_F(TemplateScreenTest, EveryTemplateShowsItsTextsAtItsSizeWithEveryControlInside)
{
    int shown = 0;
    for (const char *library : {"libpradek.so", "libmirvale.so", "libtolsen.so"}) {
        libstest::LoadedLibrary loaded(library);
        HMODULE module = loaded.Handle();
        for (int id : pradektest::ResourceIds(module, RT_DIALOG)) {
            HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), RT_DIALOG);
            const auto *bytes = static_cast<const uint8_t *>(LockResource(LoadResource(module, resource)));
            ASSERT_NE(bytes, nullptr) << library << " " << id;
            std::vector<uint8_t> copy(bytes, bytes + SizeofResource(module, resource));
            auto parsed = mfpwin::user::ParseDialogTemplate(copy.data(), copy.size());
            ASSERT_TRUE(parsed) << library << " " << id;
            Check check{std::string(library) + " dialog " + std::to_string(id), *parsed, {}};
            DWORD style = parsed->style;
            if (style & WS_CHILD) {
                style = (style & ~(WS_CHILD | DS_CONTROL | WS_DISABLED)) | WS_POPUP | WS_CAPTION;
                std::memcpy(copy.data() + (ReadWord(copy.data() + 2) == 0xFFFF ? 12 : 0), &style, sizeof style);
            }
            MfpSetAutomationHandler(CheckShownDialog, &check);
            DialogBoxIndirectParamA(module, copy.data(), nullptr, PlainDialog, 0);
            MfpSetAutomationHandler(nullptr, nullptr);
            for (const std::string &failure : check.failures) ADD_FAILURE() << failure;
            ++shown;
        }
    }
    EXPECT_GE(shown, 49 + 9);
}

struct BoxCheck {
    RECT client{};
    RECT text{};
    RECT button{};
    bool seen = false;
};

void CALLBACK MeasureBox(HWND box, void *context)
{
    auto *check = static_cast<BoxCheck *>(context);
    check->seen = WaitFor([&] { return MfpGetShownClientRect(box, &check->client) != FALSE; }) &&
                  MfpGetShownRect(GetDlgItem(box, MFP_MESSAGEBOX_TEXT_ID), &check->text) &&
                  MfpGetShownRect(GetDlgItem(box, IDOK), &check->button);
    MfpAutomationPressEnter(box);
}

// A box is as tall as its text and its button need, and wider than tall.
TEST_F(TemplateScreenTest, MessageBoxesFitTheirText)
{
    std::string many;
    for (int i = 0; i < 12; ++i) many += "The device has not answered the request for its tab papers. ";
    const struct {
        std::string text;
        int lines;  // at least
    } cases[] = {
        {"The job was sent.", 1},
        {"The job was sent to the printer.\nPrint another copy?", 2},
        {many, 4},
    };
    for (const auto &c : cases) {
        BoxCheck check;
        MfpSetAutomationHandler(MeasureBox, &check);
        MessageBoxA(nullptr, c.text.c_str(), "Box", MB_OK);
        MfpSetAutomationHandler(nullptr, nullptr);
        ASSERT_TRUE(check.seen) << c.text;
        const int textHeight = check.text.bottom - check.text.top;
        const int clientHeight = check.client.bottom - check.client.top;
        const int clientWidth = check.client.right - check.client.left;
        EXPECT_GE(textHeight, c.lines * 13) << c.text;
        EXPECT_TRUE(Inside(check.text, check.client) && Inside(check.button, check.client)) << c.text;
        EXPECT_LT(check.text.bottom, check.button.top) << c.text;
        // Margins above and below the text and the button: a few pixels each, no blank strip.
        EXPECT_LE(clientHeight - textHeight - (check.button.bottom - check.button.top), 60) << c.text;
        EXPECT_GT(clientWidth, clientHeight) << c.text;
    }
}

POINT Centre(const RECT &rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// The DIN dialog's template names no position and asks for no centring: the class library
// centres it on the screen once it is initialised.
TEST_F(TemplateScreenTest, ClassLibraryDialogOpensCentredOnTheScreen)
{
    libstest::Mirvale mirvale;
    auto validate = mirvale.Library().Find<int (*)(char *)>("ValidateDIN");
    char din[8] = "";
    std::future<int> result = std::async(std::launch::async, [&] { return validate(din); });
    HWND dialog = WaitForWindow("#32770", "Invalid DIN");
    ASSERT_NE(dialog, nullptr);
    RECT shown = WaitUntilShown(dialog), screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    EXPECT_NEAR(Centre(shown).x, Centre(screen).x, 1);
    EXPECT_NEAR(Centre(shown).y, Centre(screen).y, 1);
    Click(GetDlgItem(dialog, IDCANCEL));
    EXPECT_EQ(result.get(), 0);
}

// A person whose locale writes "1,5" has the GTK front end on the screen; the texts the library
// hands its caller keep the ".".
class CommaLocaleScreenTest : public TemplateScreenTest {
protected:
    void SetUp() override
    {
        locale_t comma = newlocale(LC_ALL_MASK, "pl_PL.UTF-8", nullptr);
        if (comma == nullptr) GTEST_SKIP() << "the locale pl_PL.UTF-8 is needed (scripts/setup makes it)";
        freelocale(comma);
        setenv("LC_ALL", "pl_PL.UTF-8", 1);
        TemplateScreenTest::SetUp();
    }
};

void CALLBACK ConfirmEverything(HWND window, void *)
{
    RECT rect;
    WaitFor([&] { return MfpGetShownRect(window, &rect) != FALSE; });
    MfpAutomationPressEnter(window);
}

TEST_F(CommaLocaleScreenTest, TextsForTheCallerKeepTheDecimalPoint)
{
    libstest::Mirvale mirvale;
    auto tabPrinting =
        mirvale.Library().Find<int (*)(int, char *, int *, int *, char *, const char *, const char *)>("TabPrinting");
    char tabList[MIRVALE_TAB_LIST_SIZE] = {}, shift[MIRVALE_IMAGE_SHIFT_SIZE] = "13mm";
    int manufacturer = 0, cassette = 0;
    MfpSetAutomationHandler(ConfirmEverything, nullptr);
    // No such printer: the failure message, then the primary tab dialog with the built-in papers.
    EXPECT_EQ(tabPrinting(1, tabList, &manufacturer, &cassette, shift, nullptr, "No Such Printer"), 1);
    MfpSetAutomationHandler(nullptr, nullptr);
    EXPECT_STREQ(shift, "13.000mm,13000.000");
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", 1.5);
    EXPECT_STREQ(number, "1.5");
}

}  // namespace
