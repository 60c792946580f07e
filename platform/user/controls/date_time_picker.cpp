// Date-and-time pickers: one value within an optional range, shown in a format. From the keyboard
// one picture of the format at a time is changed: Left and Right choose it, Up and Down step it.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "user/controls/control_procedures.h"
#include "user/controls/user_actions.h"
#include "kernel/date_pictures.h"
#include "user/controls/system_time.h"
#include "user/window_table.h"

namespace mfpwin::user {
namespace {

class DateTimePickerState : public WindowState {
public:
    SYSTEMTIME value = CurrentLocalTime();
    bool none = false;
    DWORD rangeFlags = 0;
    SYSTEMTIME minimum{};
    SYSTEMTIME maximum{};
    std::string format;  // empty: the style's default
    size_t field = 0;    // the picture the keyboard changes
};

bool IsTimePicker(HWND picker) { return (GetWindowLongA(picker, GWL_STYLE) & DTS_TIMEFORMAT) == DTS_TIMEFORMAT; }

std::string DefaultFormat(HWND picker)
{
    DWORD style = static_cast<DWORD>(GetWindowLongA(picker, GWL_STYLE));
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) return "HH:mm:ss";
    if (style & DTS_LONGDATEFORMAT) return "dddd, MMMM d, yyyy";
    return "yyyy-MM-dd";
}

std::string FormatOf(HWND picker, const DateTimePickerState &state)
{
    return state.format.empty() ? DefaultFormat(picker) : state.format;
}

// The pictures of the shown text; none while the picker shows no value.
std::vector<DatePictureField> FieldsOf(HWND picker, const DateTimePickerState &state)
{
    if (state.none) return {};
    return DatePictureFields(state.value, FormatOf(picker, state));
}

// value with one picture stepped up or down, wrapping within the picture's own range (a minute
// past 59 is 0 again, the hour unchanged); a month or year change keeps the day in the month.
SYSTEMTIME Stepped(SYSTEMTIME value, char letter, int step)
{
    auto wrap = [](int number, int low, int high) {
        const int span = high - low + 1;
        return static_cast<WORD>(low + ((number - low) % span + span) % span);
    };
    switch (letter) {
    case 'y': value.wYear = static_cast<WORD>(std::clamp(value.wYear + step, 1601, 30827)); break;
    case 'M': value.wMonth = wrap(value.wMonth + step, 1, 12); break;
    case 'd': value.wDay = wrap(value.wDay + step, 1, DaysInMonth(value.wYear, value.wMonth)); break;
    case 'h':
    case 'H': value.wHour = wrap(value.wHour + step, 0, 23); break;
    case 'm': value.wMinute = wrap(value.wMinute + step, 0, 59); break;
    case 's': value.wSecond = wrap(value.wSecond + step, 0, 59); break;
    case 't': value.wHour = static_cast<WORD>((value.wHour + 12) % 24); break;
    default: break;
    }
    value.wDay = static_cast<WORD>(std::min<int>(value.wDay, DaysInMonth(value.wYear, value.wMonth)));
    return value;
}

SYSTEMTIME WithinRange(const DateTimePickerState &state, SYSTEMTIME value)
{
    if ((state.rangeFlags & GDTR_MIN) && CompareSystemTimes(value, state.minimum) < 0) value = state.minimum;
    if ((state.rangeFlags & GDTR_MAX) && CompareSystemTimes(value, state.maximum) > 0) value = state.maximum;
    value.wDayOfWeek = DayOfWeek(value);
    return value;
}

void ShowValue(HWND picker, const DateTimePickerState &state)
{
    std::string text =
        state.none ? "" : FormatSystemTime(state.value, state.format.empty() ? DefaultFormat(picker) : state.format);
    DefWindowProcA(picker, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT SetValue(HWND picker, DateTimePickerState &state, WPARAM flag, const SYSTEMTIME *value)
{
    if (flag == GDT_NONE) {
        if (!(GetWindowLongA(picker, GWL_STYLE) & DTS_SHOWNONE)) return FALSE;
        state.none = true;
    } else {
        if (flag != GDT_VALID || value == nullptr || !IsValidSystemTime(*value)) return FALSE;
        state.value = WithinRange(state, *value);
        state.none = false;
    }
    ShowValue(picker, state);
    return TRUE;
}

LRESULT SetRange(HWND picker, DateTimePickerState &state, WPARAM flags, const SYSTEMTIME *limits)
{
    if (limits == nullptr) return FALSE;
    if ((flags & GDTR_MIN) && !IsValidSystemTime(limits[0])) return FALSE;
    if ((flags & GDTR_MAX) && !IsValidSystemTime(limits[1])) return FALSE;
    state.rangeFlags = static_cast<DWORD>(flags) & (GDTR_MIN | GDTR_MAX);
    if (flags & GDTR_MIN) state.minimum = limits[0];
    if (flags & GDTR_MAX) state.maximum = limits[1];
    state.value = WithinRange(state, state.value);
    ShowValue(picker, state);
    return TRUE;
}

// Takes picked as the value a person chose (kept within the range) and tells the parent when it
// changed.
void ChangeValue(HWND picker, DateTimePickerState &state, const SYSTEMTIME &picked)
{
    const SYSTEMTIME value = WithinRange(state, picked);
    const bool changed = state.none || CompareSystemTimes(value, state.value) != 0;
    state.value = value;
    state.none = false;
    ShowValue(picker, state);
    if (changed) {
        NMDATETIMECHANGE change{};
        change.dwFlags = GDT_VALID;
        change.st = value;
        NotifyParent(picker, DTN_DATETIMECHANGE, &change.nmhdr);
    }
}

LRESULT KeyDown(HWND picker, DateTimePickerState &state, WPARAM key)
{
    const std::vector<DatePictureField> fields = FieldsOf(picker, state);
    if (fields.empty()) return 0;
    state.field = std::min(state.field, fields.size() - 1);
    switch (key) {
    case VK_LEFT: state.field = state.field > 0 ? state.field - 1 : 0; break;
    case VK_RIGHT: state.field = std::min(state.field + 1, fields.size() - 1); break;
    case VK_HOME: state.field = 0; break;
    case VK_END: state.field = fields.size() - 1; break;
    case VK_UP:
    case VK_DOWN:
        ChangeValue(picker, state, Stepped(state.value, fields[state.field].letter, key == VK_UP ? 1 : -1));
        break;
    default: break;
    }
    return 0;
}

// The picture the keyboard changes, as a selection of the shown text (a front end shows it
// selected); empty while no value is shown.
LRESULT FieldSelection(HWND picker, DateTimePickerState &state, WPARAM startOut, LPARAM endOut)
{
    const std::vector<DatePictureField> fields = FieldsOf(picker, state);
    DWORD start = 0, end = 0;
    if (!fields.empty()) {
        const DatePictureField &field = fields[std::min(state.field, fields.size() - 1)];
        start = static_cast<DWORD>(field.start);
        end = static_cast<DWORD>(field.end);
    }
    if (startOut != 0) *reinterpret_cast<DWORD *>(startOut) = start;
    if (endOut != 0) *reinterpret_cast<DWORD *>(endOut) = end;
    return static_cast<LRESULT>(MAKELONG(start, end));
}

// A click at a character of the text chooses the picture there (or the last one before it).
LRESULT ChooseFieldAt(HWND picker, DateTimePickerState &state, WPARAM position)
{
    const std::vector<DatePictureField> fields = FieldsOf(picker, state);
    for (size_t index = 0; index < fields.size(); ++index)
        if (fields[index].start <= position) state.field = index;
    return 0;
}

}  // namespace

LRESULT CALLBACK DateTimePickerProcedure(HWND picker, UINT message, WPARAM wParam, LPARAM lParam)
{
    DateTimePickerState &state = EnsureStateOf<DateTimePickerState>(picker);
    switch (message) {
    case WM_CREATE: ShowValue(picker, state); return 0;
    case DTM_GETSYSTEMTIME:
        if (state.none) return GDT_NONE;
        if (lParam == 0) return GDT_ERROR;
        *reinterpret_cast<SYSTEMTIME *>(lParam) = state.value;
        return GDT_VALID;
    case DTM_SETSYSTEMTIME: return SetValue(picker, state, wParam, reinterpret_cast<const SYSTEMTIME *>(lParam));
    case DTM_GETRANGE:
        if (lParam != 0) {
            auto *limits = reinterpret_cast<SYSTEMTIME *>(lParam);
            limits[0] = (state.rangeFlags & GDTR_MIN) ? state.minimum : SYSTEMTIME{};
            limits[1] = (state.rangeFlags & GDTR_MAX) ? state.maximum : SYSTEMTIME{};
        }
        return state.rangeFlags;
    case DTM_SETRANGE: return SetRange(picker, state, wParam, reinterpret_cast<const SYSTEMTIME *>(lParam));
    case DTM_SETFORMATA:
        state.format = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        ShowValue(picker, state);
        return TRUE;
    case WM_SETTEXT: return FALSE;  // the text always shows the value
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: return KeyDown(picker, state, wParam);
    case EM_GETSEL: return FieldSelection(picker, state, wParam, lParam);
    case EM_SETSEL: return ChooseFieldAt(picker, state, wParam);
    default: return DefWindowProcA(picker, message, wParam, lParam);
    }
}

bool DateTimePickerUserPick(HWND picker, const SYSTEMTIME &value)
{
    DateTimePickerState *state = StateOf<DateTimePickerState>(picker);
    if (state == nullptr || !IsValidSystemTime(value)) return false;
    // A time picker changes the time of day only, a date picker the date only.
    SYSTEMTIME picked = state->value;
    if (IsTimePicker(picker)) {
        picked.wHour = value.wHour;
        picked.wMinute = value.wMinute;
        picked.wSecond = value.wSecond;
    } else {
        picked.wYear = value.wYear;
        picked.wMonth = value.wMonth;
        picked.wDay = value.wDay;
    }
    ChangeValue(picker, *state, picked);
    return true;
}

}  // namespace mfpwin::user
