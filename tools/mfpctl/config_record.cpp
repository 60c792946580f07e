#include "config_record.h"

#include <cstring>
#include <string_view>

namespace mfpctl {

bool ShownField(const RecordField &field) { return field.size <= 4 && std::strncmp(field.name, "reserved", 8) != 0; }

void WriteRecord(JsonWriter &json, const TOLSEN_DEVICE_CONFIG &record)
{
    json.BeginObject()
        .Key("printerName")
        .String(std::string_view(record.printerName, strnlen(record.printerName, sizeof record.printerName)));
    for (const auto &field : RecordFields())
        if (ShownField(field)) json.Key(field.name).Int(FieldValue(record, field));
    json.EndObject();
}

}  // namespace mfpctl
