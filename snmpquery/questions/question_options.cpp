/*
 * Builds a question's query options from the shared table and sets the connection-failure hook, so
 * a failed connection shows this library's own text and caption in an OK-only message box.
 */
#include "snmpquery/questions/question_options.h"

#include "afx/afx_string.h"
#include "mfpwin.h"
#include "resources/mirvale/mirvale_ids.h"

namespace mfpquery {

void ShowConnectionFailure()
{
    CString text;
    CString caption;
    text.LoadString(IDS_MIRVALE_CONNECT_FAILED);
    caption.LoadString(IDS_MIRVALE_ERROR_CAPTION);
    MessageBoxA(nullptr, text, caption, MB_OK);
}

DeviceQueryOptions QuestionOptions(QueryQuestion question)
{
    DeviceQueryOptions options = QueryOptionsFor(question);
    options.reportConnectionFailure = ShowConnectionFailure;
    return options;
}

}  // namespace mfpquery
