// The driver's model code of a printer's device, found in the model table from the model name
// the device reports (mfpctl config and mfpctl inventory).
#pragma once

#include <optional>
#include <string>

#include "mfpwin.h"

namespace mfpctl {

struct DeviceModel {
    DWORD error = 0;               // 0: the device reported its model name; else why not
    std::string name;              // the device's model name (as the device sent it)
    std::optional<int> modelCode;  // the model code whose row matched; none when no row did
    int subModelCode = 0;          // the matching row's
    std::string row;               // the matching row's text
};

// Reads the device's model name and looks it up.
DeviceModel FindDeviceModel(const std::string &printer);

// "model code 15 (model name "VARNAK Lumora 5030" matches "VARNAK Lumora 5030")"
std::string FoundModelLine(const DeviceModel &model);

// Why no model code is known: "device did not answer: ..." or "no model code of the model
// table matches the model name "..."".
std::string NoModelReason(const DeviceModel &model);

}  // namespace mfpctl
