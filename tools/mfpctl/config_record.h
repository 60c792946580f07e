// The device configuration record as mfpctl shows it (mfpctl config, mfpctl inventory): the
// fields by name, without the reserved and unused ones.
#pragma once

#include "record_fields.h"
#include "tools/json/json_writer.h"
#include "tolsen.h"

namespace mfpctl {

// Whether the field is shown (a number, not reserved).
bool ShownField(const RecordField &field);

// The record as one JSON object: printerName, then every shown field. deviceRead false: the
// device answered the probe and nothing after it, so the fields it would have filled are null
// (unknown) rather than the caller's zeros.
void WriteRecord(mfpjson::JsonWriter &json, const TOLSEN_DEVICE_CONFIG &record, bool deviceRead = true);

// A retrieval that returned "done" but left a last error was answered only at the probe.
inline bool AnsweredOnlyTheProbe(int result, DWORD error) { return result == TOLSEN_CFG_DONE && error != 0; }

}  // namespace mfpctl
