#include "config_record.h"

#include <cstring>
#include <string_view>

namespace mfpctl {

bool ShownField(const RecordField &field) { return field.size <= 4 && std::strncmp(field.name, "reserved", 8) != 0; }

void WriteRecord(mfpjson::JsonWriter &json, const TOLSEN_DEVICE_CONFIG &record, bool deviceRead)
{
    json.BeginObject()
        .Key("printerName")
        .String(std::string_view(record.printerName, strnlen(record.printerName, sizeof record.printerName)));
    for (const auto &field : RecordFields()) {
        if (!ShownField(field)) continue;
        json.Key(field.name);
        if (field.fromDevice && !deviceRead)
            json.Null();
        else
            json.Int(FieldValue(record, field));
    }
    json.EndObject();
}

}  // namespace mfpctl
