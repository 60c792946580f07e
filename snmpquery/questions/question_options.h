// Mirvale's device questions take their row of the query options and show the connection-
// failure message with Mirvale's own strings.
#pragma once

#include "snmpquery/query_options.h"

namespace mfpquery {

// The question's query options, with the connection-failure message of this library.
DeviceQueryOptions QuestionOptions(QueryQuestion question);

// The message box shown when no SNMP session can be opened: text 5023, caption 5007, taken from
// the resources of the module state current on the thread.
void ShowConnectionFailure();

// The sysObjectID of MIB-II, asked by the model questions.
inline constexpr const char *kSysObjectId = "1.3.6.1.2.1.1.2.0";

}  // namespace mfpquery
