// Which of the driver's model codes a device belongs to, found from the device's own model name
// in the model table: the code one of whose rows occurs in the name, matched as the sub-model
// lookup matches it (case-sensitive substring).
#pragma once

#include <optional>

namespace mfpdevcfg {

struct ModelCodeMatch {
    int modelCode;        // the first model code of the list that holds the row
    int subModelCode;     // the row's sub-model code
    const char *rowText;  // the row's model-name text
};

// The lists of product names are searched first, in the table's order; the short number texts
// of model code 2 last, since they also occur inside many product names. Nothing when no row
// of any list occurs in the name.
std::optional<ModelCodeMatch> FindModelCode(const char *deviceModelName);

}  // namespace mfpdevcfg
