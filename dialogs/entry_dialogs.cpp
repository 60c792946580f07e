/*
 * Runs the department-code and DIN dialogs modally. Each field is seeded with the caller's text,
 * read up to kMaxCallerCode characters. The entered text is returned only when the dialog ends
 * with IDOK. StoreDepartmentCode writes the result back, bounded by the size the caller's buffer
 * must have.
 */
#include "dialogs/entry_dialogs.h"

#include <algorithm>
#include <cstring>

#include "dialogs/dept_code.h"
#include "dialogs/validate_din.h"
#include "common/bounded_copy.h"

namespace mfpdialogs {

namespace {

CString BoundedText(const char *text)
{
    // A null pointer gives an empty field; strnlen stops at 255 characters even when no terminator
    // comes.
    return text ? CString(text, static_cast<int>(strnlen(text, kMaxCallerCode))) : CString();
}

}  // namespace

std::optional<std::string> AskDepartmentCode(const char *initialCode)
{
    CDeptCode dialog;
    dialog.m_code = BoundedText(initialCode);
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return dialog.m_code.Str();
}

std::optional<std::string> AskDin(const char *initialDin)
{
    CValidateDIN dialog;
    dialog.m_din = BoundedText(initialDin);
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return dialog.m_din.Str();
}

void StoreDepartmentCode(char *buffer, size_t initialLength, const std::string &code)
{
    // An initial text of 2 characters allows 6 bytes (five digits and the terminator); an initial
    // text of 8 characters allows 9.
    mfpcommon::CopyTextBounded(buffer, std::max<size_t>(initialLength, 5) + 1, code);
}

}  // namespace mfpdialogs
