// The device configuration record as mfpctl shows it (mfpctl config, mfpctl inventory): the
// fields by name, without the reserved and unused ones.
#pragma once

#include "record_fields.h"
#include "json.h"
#include "tolsen.h"

namespace mfpctl {

// Whether the field is shown (a number, not reserved).
bool ShownField(const RecordField &field);

// The record as one JSON object: printerName, then every shown field.
void WriteRecord(JsonWriter &json, const TOLSEN_DEVICE_CONFIG &record);

}  // namespace mfpctl
