// The controls inside a dialog: what they hold, what a user can do to them, and what their
// parent is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "template_builder.h"

namespace {

using mfptest::TemplateBuilder;

// Control ids used by the dialog built in SetUp, one control per id.
enum : int {
    kEdit = 10,
    kNumber = 11,
    kPassword = 12,
    kCheck = 13,
    kCombo = 14,
    kScroll = 15,
    kDate = 16,
    kTime = 17,
    kList = 18
};

// One notification as the parent saw it: the control id and the notification code. The defaulted
// == lets EXPECT_EQ compare them.
struct Notification {
    int id;
    UINT code;
    bool operator==(const Notification &) const = default;
};

// The dialog procedure gets no context here, so recording goes through globals. SetUp points them
// at the fixture's vectors and TearDown clears them; while they are null nothing is recorded.
std::vector<Notification> *notifications = nullptr;
std::vector<std::pair<int, int>> *scrolls = nullptr;
// These keep the last date-change and list-item-change payloads. They are not reset between tests,
// so each test reads them only after triggering a notification.
SYSTEMTIME lastDate{};
NMLISTVIEW lastItemChange{};

// Records WM_COMMAND as (id, code) from the two words of wParam, WM_NOTIFY as (idFrom, code), and
// WM_VSCROLL as (request, position). It returns TRUE only for WM_INITDIALOG and reports every
// other message as unhandled.
INT_PTR CALLBACK RecordingParent(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && notifications) notifications->push_back({LOWORD(wParam), HIWORD(wParam)});
    if (message == WM_NOTIFY && notifications) {
        auto *header = reinterpret_cast<NMHDR *>(lParam);
        notifications->push_back({static_cast<int>(header->idFrom), header->code});
        // The payloads are copied because lParam only points at valid data while the message is
        // being handled.
        if (header->code == DTN_DATETIMECHANGE) lastDate = reinterpret_cast<NMDATETIMECHANGE *>(lParam)->st;
        if (header->code == LVN_ITEMCHANGED) lastItemChange = *reinterpret_cast<NMLISTVIEW *>(lParam);
    }
    if (message == WM_VSCROLL && scrolls) scrolls->push_back({LOWORD(wParam), HIWORD(wParam)});
    return message == WM_INITDIALOG;
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first six controls use a numeric class value and the last three a named
        // common-control class. The password box also has ES_NUMBER, so it filters digits as well
        // as masking.
        builder_.Control(kEdit, 0x81, "", "", ES_AUTOHSCROLL | WS_TABSTOP)
            .Control(kNumber, 0x81, "", "", ES_NUMBER | WS_TABSTOP)
            .Control(kPassword, 0x81, "", "", ES_PASSWORD | ES_NUMBER)
            .Control(kCheck, 0x80, "", "Tick", BS_AUTOCHECKBOX)
            .Control(kCombo, 0x85, "", "", CBS_DROPDOWNLIST)
            .Control(kScroll, 0x84, "", "", SBS_VERT)
            .Control(kDate, 0, DATETIMEPICK_CLASSA, "", DTS_SHORTDATEFORMAT)
            .Control(kTime, 0, DATETIMEPICK_CLASSA, "", DTS_TIMEFORMAT)
            .Control(kList, 0, WC_LISTVIEWA, "", LVS_ICON | LVS_SINGLESEL);
        // Modeless and without an owner, so the test drives the dialog directly instead of through
        // a modal loop.
        dialog_ = CreateDialogIndirectParamA(nullptr, builder_.Data(), nullptr, RecordingParent, 0);
        ASSERT_NE(dialog_, nullptr);
        // Recording starts only after creation, so notifications sent while the dialog is built
        // never reach seen_.
        notifications = &seen_;
        scrolls = &scrolled_;
    }
    // The globals are cleared before destruction, so messages sent while the controls are
    // destroyed are not recorded.
    void TearDown() override
    {
        notifications = nullptr;
        scrolls = nullptr;
        DestroyWindow(dialog_);
    }
    HWND Item(int id) { return GetDlgItem(dialog_, id); }
    // Reads at most 255 characters of a control's text.
    std::string Text(int id)
    {
        char buffer[256];
        GetDlgItemTextA(dialog_, id, buffer, sizeof buffer);
        return buffer;
    }
    // Counts recorded notifications that match both id and code; each match adds a bool, as 0 or
    // 1.
    int Count(int id, UINT code)
    {
        int count = 0;
        for (const Notification &n : seen_) count += n.id == id && n.code == code;
        return count;
    }

    TemplateBuilder builder_{"Controls", WS_POPUP | WS_CAPTION | WS_VISIBLE, 300, 200};
    HWND dialog_ = nullptr;
    std::vector<Notification> seen_;
    std::vector<std::pair<int, int>> scrolled_;
};

TEST_F(ControlsTest, TypingHonoursDigitsOnlyAndTheLimit)
{
    // Caps the number box at 5 characters for the cases below.
    SendMessageA(Item(kNumber), EM_LIMITTEXT, 5, 0);
    struct Case {
        int id;
        const char *typed;
        const char *expected;
    } cases[] = {
        {kEdit, "ab1 c", "ab1 c"},
        {kNumber, "1a2b3", "123"},
        {kNumber, "4567", "12345"},  // continues the text above up to the limit of 5
        {kPassword, "9x9", "99"},
    };
    // The cases run in order on one dialog, so the second number case continues from the first
    // case's text.
    for (const Case &c : cases) {
        ASSERT_TRUE(MfpAutomationType(Item(c.id), c.typed));
        EXPECT_EQ(Text(c.id), c.expected) << c.typed;
    }
    // Each accepted character notifies once and rejected letters not at all: "1a2b3" accepts 3
    // characters and "4567" accepts 2 before the limit, giving 5. The limit is hit twice, by "6"
    // and by "7".
    EXPECT_EQ(Count(kNumber, EN_CHANGE), 5);
    EXPECT_EQ(Count(kNumber, EN_MAXTEXT), 2);
}

TEST_F(ControlsTest, ProgramChangesNotifyAndBypassTheFilters)
{
    SendMessageA(Item(kNumber), EM_LIMITTEXT, 3, 0);
    // Text set by the program bypasses both the digit filter and the limit of 3, so all six
    // letters stay.
    SetDlgItemTextA(dialog_, kNumber, "abcdef");
    EXPECT_EQ(Text(kNumber), "abcdef");
    EXPECT_EQ(Count(kNumber, EN_CHANGE), 1);
    // A program change leaves nothing to undo.
    EXPECT_FALSE(SendMessageA(Item(kNumber), EM_CANUNDO, 0, 0));
    // A paste is cut to the limit but not filtered.
    SetDlgItemTextA(dialog_, kNumber, "");
    // "x1y2" is cut to the 3-character limit as "x1y", keeping its letters.
    MfpAutomationPaste(Item(kNumber), "x1y2");
    EXPECT_EQ(Text(kNumber), "x1y");
}

TEST_F(ControlsTest, SelectionReplaceAndUndo)
{
    HWND edit = Item(kEdit);
    SetWindowTextA(edit, "hello world");
    // An end of -1 selects to the end of the text; with 11 characters the selection is 6 to 11.
    SendMessageA(edit, EM_SETSEL, 6, -1);
    DWORD start = 0, end = 0;
    // The return packs the start in the low word and the end in the high word, and both are also
    // written through the pointers.
    EXPECT_EQ(SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)),
              MAKELRESULT(6, 11));
    EXPECT_EQ(start, 6u);
    EXPECT_EQ(end, 11u);
    // TRUE makes the replacement undoable, which the undo checks below rely on.
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("there"));
    EXPECT_EQ(Text(kEdit), "hello there");
    ASSERT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(kEdit), "hello world");
    SendMessageA(edit, EM_UNDO, 0, 0);  // undoing the undo redoes
    EXPECT_EQ(Text(kEdit), "hello there");
    SendMessageA(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    // After the replace the caret is at the end, so Backspace removes the last character; Home
    // then Delete removes the first.
    MfpAutomationReplaceText(edit, "abc");
    MfpAutomationKey(edit, VK_BACK);
    EXPECT_EQ(Text(kEdit), "ab");
    MfpAutomationKey(edit, VK_HOME);
    MfpAutomationKey(edit, VK_DELETE);
    EXPECT_EQ(Text(kEdit), "b");
}

TEST_F(ControlsTest, PasswordCharacterMasksOnlyTheDisplay)
{
    HWND password = Item(kPassword);
    // A password-style edit masks with '*' until told otherwise.
    EXPECT_EQ(SendMessageA(password, EM_GETPASSWORDCHAR, 0, 0), '*');
    SendMessageA(password, EM_SETPASSWORDCHAR, '#', 0);
    EXPECT_EQ(SendMessageA(password, EM_GETPASSWORDCHAR, 0, 0), '#');
    MfpAutomationType(password, "42");
    // The mask affects only the display: the text reads back unmasked.
    EXPECT_EQ(Text(kPassword), "42");
    // Clearing the mask character also removes the ES_PASSWORD style.
    SendMessageA(password, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_FALSE(GetWindowLongA(password, GWL_STYLE) & ES_PASSWORD);
}

TEST_F(ControlsTest, CheckBoxTogglesOnClickOnly)
{
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kCheck), static_cast<UINT>(BST_UNCHECKED));
    MfpAutomationClick(Item(kCheck));
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kCheck), static_cast<UINT>(BST_CHECKED));
    // A program uncheck sends no BN_CLICKED, so the count still holds only the click.
    CheckDlgButton(dialog_, kCheck, BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(Item(kCheck), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Count(kCheck, BN_CLICKED), 1);
    EnableWindow(Item(kCheck), FALSE);
    // A disabled box refuses a user's change.
    EXPECT_FALSE(MfpAutomationSetCheck(Item(kCheck), TRUE));
    // Even BM_CLICK on the disabled button produces no BN_CLICKED.
    SendMessageA(Item(kCheck), BM_CLICK, 0, 0);
    EXPECT_EQ(Count(kCheck, BN_CLICKED), 1);
}

TEST_F(ControlsTest, ComboBoxItemsSelectionAndPrefixSearch)
{
    HWND combo = Item(kCombo);
    // The items are kept in insertion order: Letter 0, Legal 1, A4 2, Ledger 3.
    for (const char *entry : {"Letter", "Legal", "A4", "Ledger"})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // The search starts at the item after start, matches a prefix regardless of case and wraps
    // past the end; a start of -1 searches from the top. For example, from 1, "LE" passes A4 and
    // finds Ledger at 3, while from 3 it wraps to Letter at 0.
    struct Case {
        WPARAM start;
        const char *prefix;
        LRESULT expected;
    } cases[] = {
        {static_cast<WPARAM>(-1), "le", 0},
        {0, "le", 1},
        {1, "LE", 3},
        {3, "le", 0},  // wraps to the top
        {2, "a4", 2},
        {0, "x", CB_ERR},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, c.start, reinterpret_cast<LPARAM>(c.prefix)), c.expected)
            << c.prefix << " after " << static_cast<INT_PTR>(c.start);
    // "a" matches A4 first, at index 2, which is selected and shown in the box's text.
    EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("a")), 2);
    EXPECT_EQ(Text(kCombo), "A4");
    // "Ledger" has 6 characters; index 4 is past the last item.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 3, 0), 6);
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 4, 0), CB_ERR);
    // An out-of-range index fails and also clears the previous selection, as the next line shows.
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 9, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // None of the program selections above notified the parent.
    EXPECT_EQ(Count(kCombo, CBN_SELCHANGE), 0);  // program selection is silent
    ASSERT_TRUE(MfpAutomationSelect(combo, 1));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Count(kCombo, CBN_SELCHANGE), 1);
    // A user cannot pick an item that does not exist.
    EXPECT_FALSE(MfpAutomationSelect(combo, 4));
    char item[32];
    // With room for 4 bytes, the call copies 3 characters plus the terminator but returns the full
    // length, 6.
    EXPECT_EQ(MfpGetItemText(combo, 0, item, 4), 6);
    EXPECT_STREQ(item, "Let");
    // Resetting empties both the list and the displayed text.
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Text(kCombo), "");
}

TEST_F(ControlsTest, ScrollBarRangeArrowsAndNotifications)
{
    HWND bar = Item(kScroll);
    // The range is 0 to 9.
    SetScrollRange(bar, SB_CTL, 0, 9, TRUE);
    // The return is the previous position, 0; the requested 12 is clamped to the maximum.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 12, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 9);  // kept within the range
    // Only cbSize and the SIF_ALL mask are set, so the call fills every field.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &info));
    EXPECT_EQ(info.nMax, 9);
    // Each user scroll reaches the parent followed by SB_ENDSCROLL, and a thumb position is
    // preceded by a thumb track at the same position. This happens even for a line down at the
    // maximum.
    MfpAutomationScroll(bar, SB_LINEDOWN, 0);
    MfpAutomationScroll(bar, SB_THUMBPOSITION, 4);
    EXPECT_EQ(scrolled_,
              (std::vector<std::pair<int, int>>{
                  {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_THUMBTRACK, 4}, {SB_THUMBPOSITION, 4}, {SB_ENDSCROLL, 0}}));
    scrolled_.clear();
    // With the down arrow disabled, only scrolling up is accepted.
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_DOWN);
    EXPECT_FALSE(MfpAutomationScroll(bar, SB_LINEDOWN, 0));
    EXPECT_FALSE(MfpAutomationScroll(bar, SB_PAGEDOWN, 0));
    EXPECT_TRUE(MfpAutomationScroll(bar, SB_LINEUP, 0));
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH);
    EXPECT_FALSE(MfpAutomationScroll(bar, SB_THUMBPOSITION, 2));
    EnableScrollBar(bar, SB_CTL, ESB_ENABLE_BOTH);
    // A disabled window refuses scrolling, even with both arrows enabled again.
    EnableWindow(bar, FALSE);
    EXPECT_FALSE(MfpAutomationScroll(bar, SB_LINEUP, 0));
    // Since the clear, only the accepted line up reached the parent, as that request plus
    // SB_ENDSCROLL.
    EXPECT_EQ(scrolled_.size(), 2u);
}

TEST_F(ControlsTest, DatePickerKeepsItsRangeAndReportsUserPicks)
{
    HWND date = Item(kDate);
    // The fields are in order year, month, weekday, day, hour, minute, second, millisecond. The
    // range spans one month, and both ends are at 10:00.
    SYSTEMTIME range[2] = {{2026, 12, 0, 11, 10, 0, 0, 0}, {2027, 1, 0, 11, 10, 0, 0, 0}};
    ASSERT_TRUE(SendMessageA(date, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    SYSTEMTIME early{1970, 1, 0, 1, 0, 0, 0, 0};
    // A value before the minimum is clamped to it, so it reads back with the minimum's year and
    // day.
    SendMessageA(date, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&early));
    SYSTEMTIME value{};
    EXPECT_EQ(SendMessageA(date, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value)), GDT_VALID);
    EXPECT_EQ(value.wYear, 2026);
    EXPECT_EQ(value.wDay, 11);
    // The quoted dots are literal separators between the day, month and year pictures.
    SendMessageA(date, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("dd'.'MM'.'yyyy"));
    EXPECT_EQ(Text(kDate), "11.12.2026");
    SYSTEMTIME invalid{2026, 2, 0, 30, 0, 0, 0, 0};
    // An impossible date such as February 30 is rejected.
    EXPECT_FALSE(SendMessageA(date, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&invalid)));
    // Neither the clamped nor the rejected program set notified the parent.
    EXPECT_EQ(Count(kDate, DTN_DATETIMECHANGE), 0);

    SYSTEMTIME picked{2026, 12, 0, 24, 23, 59, 0, 0};
    // A user pick notifies once and takes only the date. The hour stays 10, from the clamped
    // value, rather than the picked 23.
    ASSERT_TRUE(MfpAutomationPickDate(date, &picked));
    EXPECT_EQ(Count(kDate, DTN_DATETIMECHANGE), 1);
    EXPECT_EQ(lastDate.wDay, 24);
    EXPECT_EQ(lastDate.wHour, 10);  // a date picker changes the date only
    SYSTEMTIME tooLate{2030, 1, 0, 1, 0, 0, 0, 0};
    // A pick past the maximum is clamped to it, as the year and month read back below show.
    MfpAutomationPickDate(date, &tooLate);
    SendMessageA(date, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    EXPECT_EQ(value.wYear, 2027);
    EXPECT_EQ(value.wMonth, 1);

    HWND time = Item(kTime);
    // A 12-hour picture without a leading zero, followed by the AM/PM marker.
    SendMessageA(time, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("h:mm tt"));
    SYSTEMTIME evening{2000, 1, 0, 1, 18, 5, 0, 0};
    // On a time picker only the time is taken: 18:05 shows as "6:05 PM", and the picked year is
    // not stored.
    MfpAutomationPickDate(time, &evening);
    EXPECT_EQ(Text(kTime), "6:05 PM");
    SendMessageA(time, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    EXPECT_NE(value.wYear, 2000);  // a time picker changes the time only
}

// From the keyboard a picker changes one picture of its text at a time: Left and Right choose
// it (its place in the text is the picker's selection), Up and Down step it within its own range.
TEST_F(ControlsTest, PickerArrowKeysStepOnePictureWithinItsRange)
{
    HWND date = Item(kDate);
    SendMessageA(date, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("dd'.'MM'.'yyyy"));
    // The 31st, so that stepping the month below has to pull the day into a shorter month.
    SYSTEMTIME start{2027, 1, 0, 31, 10, 0, 0, 0};
    SendMessageA(date, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
    // The picker's selection marks the picture that the arrow keys change; EM_GETSEL reads it as a
    // (start, end) pair.
    auto selection = [&] {
        DWORD from = 0, to = 0;
        SendMessageA(date, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        return std::make_pair(from, to);
    };
    // At first the day picture, characters 0 to 2, is chosen.
    EXPECT_EQ(selection(), std::make_pair(DWORD{0}, DWORD{2}));
    // With "dd.MM.yyyy" the pictures start at 0, 3 and 6. Moving from January 31 into February
    // keeps the day inside that month, and Home, End, Left and Right only move the selection.
    const struct {
        UINT key;
        const char *text;
        DWORD selectionStart;
    } steps[] = {
        {VK_UP, "01.01.2027", 0},     // the day wraps within the month
        {VK_DOWN, "31.01.2027", 0},   //
        {VK_RIGHT, "31.01.2027", 3},  // the month
        {VK_UP, "28.02.2027", 3},     // the day kept inside February
        {VK_DOWN, "28.01.2027", 3},   //
        {VK_DOWN, "28.12.2027", 3},   // the month wraps without changing the year
        {VK_END, "28.12.2027", 6},    // the year
        {VK_UP, "28.12.2028", 6},     //
        {VK_RIGHT, "28.12.2028", 6},  // nothing after the year
        {VK_HOME, "28.12.2028", 0},   //
        {VK_LEFT, "28.12.2028", 0},   // nothing before the day
    };
    // A step counts only when the text changed, so the check below needs one notification for each
    // key that changed the value and none for the moves.
    int changes = 0;
    for (const auto &step : steps) {
        const std::string before = Text(kDate);
        ASSERT_TRUE(MfpAutomationKey(date, step.key));
        EXPECT_EQ(Text(kDate), step.text) << "after key " << step.key;
        EXPECT_EQ(selection().first, step.selectionStart) << "after key " << step.key;
        if (Text(kDate) != before) ++changes;
    }
    EXPECT_EQ(Count(kDate, DTN_DATETIMECHANGE), changes);  // every change told, and only changes

    // The range holds: stepping past it stops at its end.
    SYSTEMTIME range[2] = {{2028, 12, 0, 1, 0, 0, 0, 0}, {2028, 12, 0, 31, 0, 0, 0, 0}};
    // The range now spans only the current month.
    SendMessageA(date, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
    MfpAutomationKey(date, VK_END);
    // Stepping the year past the maximum clamps to the maximum itself, which also moves the day to
    // the 31st.
    MfpAutomationKey(date, VK_UP);
    EXPECT_EQ(Text(kDate), "31.12.2028");

    // A click at a character chooses the picture there.
    SendMessageA(date, EM_SETSEL, 4, 4);
    EXPECT_EQ(selection(), std::make_pair(DWORD{3}, DWORD{5}));

    HWND time = Item(kTime);
    SendMessageA(time, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("h:mm tt"));
    SYSTEMTIME morning{2000, 1, 0, 1, 11, 59, 0, 0};
    MfpAutomationPickDate(time, &morning);
    // Right moves from the hour to the minutes; Up from 59 wraps to 00 without carrying into the
    // hour.
    MfpAutomationKey(time, VK_RIGHT);
    MfpAutomationKey(time, VK_UP);  // minutes wrap without changing the hour
    EXPECT_EQ(Text(kTime), "11:00 AM");
    // End chooses the AM/PM marker, and stepping it turns 11 AM into 11 PM.
    MfpAutomationKey(time, VK_END);
    MfpAutomationKey(time, VK_UP);  // the marker moves the time by twelve hours
    EXPECT_EQ(Text(kTime), "11:00 PM");
}

TEST_F(ControlsTest, ListViewSingleSelectionNotifiesEachChange)
{
    HWND list = Item(kList);
    const char *names[] = {"A4", "A3", "Letter"};
    for (int i = 0; i < 3; ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
        item.iItem = i;
        item.pszText = const_cast<char *>(names[i]);
        item.iImage = i;
        // Only item 1 is inserted selected; state and stateMask get the same value.
        item.state = item.stateMask = i == 1 ? LVIS_SELECTED : 0;
        EXPECT_EQ(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), i);
    }
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    // Clears the insert-time notifications, so only those from the user's pick are counted.
    seen_.clear();
    ASSERT_TRUE(MfpAutomationSelect(list, 2));
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 1, LVIS_SELECTED), 0);
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    // Two notifications: item 1 losing the selection, then item 2 gaining it.
    EXPECT_EQ(Count(kList, LVN_ITEMCHANGED), 2);  // item 1 lost, item 2 gained the selection
    EXPECT_EQ(lastItemChange.iItem, 2);
    EXPECT_EQ(lastItemChange.uNewState & LVIS_SELECTED, static_cast<UINT>(LVIS_SELECTED));
    LVITEMA select{};
    select.state = select.stateMask = LVIS_SELECTED;
    // wParam 0 targets item 0; with LVS_SINGLESEL, selecting it deselects item 2.
    SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&select));
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
    // The search starts after the given index, so starting from the selected item 0 finds nothing.
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, 0, LVNI_SELECTED), -1);
    char text[8];
    // The full length, 6, fits in the 8-byte buffer.
    EXPECT_EQ(MfpGetItemText(list, 2, text, sizeof text), 6);
    EXPECT_STREQ(text, "Letter");
}

TEST(ImageListTest, MaskColourSplitsAStripIntoTransparentImages)
{
    // A strip of three 2 x 1 images; green pixels are the background.
    const DWORD green = 0xFF008000, red = 0xFFFF0000, blue = 0xFF0000FF;
    DWORD strip[] = {red, green, green, blue, red, red};
    // Six pixels at 32 bits in one plane; with 2-pixel-wide images the strip yields 3 images.
    HBITMAP bitmap = CreateBitmap(6, 1, 1, 32, strip);
    ASSERT_NE(bitmap, nullptr);
    HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR24 | ILC_MASK, 4, 4);
    ASSERT_NE(list, nullptr);
    // The return is the index of the first added image; a second add of the same strip starts at
    // 3.
    EXPECT_EQ(ImageList_AddMasked(list, bitmap, RGB(0, 128, 0)), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    DWORD pixels[2];
    ASSERT_TRUE(MfpImageList_GetPixels(list, 1, pixels, 2));
    // A pixel matching the mask colour reads back with its top byte cleared.
    EXPECT_EQ(pixels[0], green & 0x00FFFFFFu);  // transparent
    EXPECT_EQ(pixels[1], blue);
    EXPECT_EQ(ImageList_AddMasked(list, bitmap, RGB(0, 128, 0)), 3);
    HBITMAP narrow = CreateBitmap(1, 1, 1, 32, strip);
    // A bitmap narrower than one image adds nothing and returns -1, as does a null list.
    EXPECT_EQ(ImageList_AddMasked(list, narrow, RGB(0, 0, 0)), -1);
    EXPECT_EQ(ImageList_AddMasked(nullptr, bitmap, RGB(0, 0, 0)), -1);
    EXPECT_TRUE(ImageList_Destroy(list));
    // Destroying the same list a second time fails.
    EXPECT_FALSE(ImageList_Destroy(list));
    DeleteObject(bitmap);
    DeleteObject(narrow);
}

}  // namespace
