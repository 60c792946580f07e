/*
 * Asks the device behind a printer for its model name and looks that name up in the model table. A
 * device error stops before the lookup, leaving the name and model code empty. FoundModelLine and
 * NoModelReason turn the result into text.
 */
#include "model_code.h"

#include <cstring>

#include "devcfg/device_model_name.h"
#include "devcfg/model_code_search.h"
#include "device_question.h"

namespace mfpctl {

DeviceModel FindDeviceModel(const std::string &printer)
{
    DeviceModel model;
    char name[mfpaddress::kDeviceTextSize] = {};
    model.error = mfpdevcfg::ReadPrinterModelName(printer.c_str(), 0, name);
    if (model.error != 0) return model;
    // strnlen keeps a name that has no terminating zero inside the buffer.
    model.name.assign(name, strnlen(name, sizeof name));
    if (const auto match = mfpdevcfg::FindModelCode(name)) {
        model.modelCode = match->modelCode;
        model.subModelCode = match->subModelCode;
        model.row = match->rowText;
    }
    return model;
}

std::string FoundModelLine(const DeviceModel &model)
{
    return "model code " + std::to_string(model.modelCode.value_or(0)) + " (model name \"" + model.name +
           "\" matches \"" + model.row + "\")";
}

std::string NoModelReason(const DeviceModel &model)
{
    if (model.error != 0) return "device did not answer: " + DeviceErrorReason(model.error);
    return "no model code of the model table matches the model name \"" + model.name + "\"";
}

}  // namespace mfpctl
