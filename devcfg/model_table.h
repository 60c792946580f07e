// The model table: for each model code of the driver, the device model names it covers, in the
// order they are tested, with their sub-model codes and the code's default.
#pragma once

#include <optional>
#include <span>

#include "address/device_link.h"
#include "tolsen.h"

namespace mfpdevcfg {

struct ModelRow {
    const char *text;  // tested as a case-sensitive substring of the device's model name
    int subModelCode;
};

struct ModelList {
    std::span<const int> modelCodes;  // the driver's model codes that share the list
    std::span<const ModelRow> rows;
    int defaultCode;
};

// Every list, in the table's order.
std::span<const ModelList> ModelLists();

enum class ModelLookup {
    Row,      // a row matched
    Default,  // no row matched: the list's default
    Keep,     // model codes 3 and 7: the sub-model code is left as it is
    Unknown,  // a model code without a list
};

struct ModelAnswer {
    ModelLookup lookup;
    int subModelCode;  // for Row and Default
};

// The first row of the model code's list whose text occurs in the device's model name.
ModelAnswer LookUpModel(int modelCode, const char *deviceModelName);

// Reads the device's model name and stores the sub-model code it gives into the record.
// 1 when the name was read (matched or not; model codes 3 and 7 store nothing), 0 when it
// could not be read or the model code has no list (nothing stored).
int SetSubModelCode(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record);

}  // namespace mfpdevcfg
