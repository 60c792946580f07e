// The installed options of the device, read into the record one object at a time. A request
// that gets no answer leaves its fields as they are unless a rule below says otherwise.
#include <cstddef>
#include <cstring>
#include <string>

#include "address/vendor_oid.h"
#include "devcfg/record_store.h"
#include "devcfg/retrieval.h"
#include "devcfg/value_maps.h"

namespace mfpdevcfg {

namespace {

// An object of the maker's configuration MIB ("<prefix>.2.3.50.1.<suffix>").
std::string Private(const char *suffix) { return mfpaddress::VendorOid(std::string("2.3.50.1.") + suffix); }

// True only when the device read returns exactly 1; any other value counts as no answer, and the
// callers then leave the record alone.
bool ReadInt(mfpaddress::DeviceLink &link, const std::string &oid, int first, int second, long &value)
{
    return mfpaddress::ReadDeviceInteger(link, oid.c_str(), first, second, value) == 1;
}

bool ReadText(mfpaddress::DeviceLink &link, const std::string &oid, int first, int second,
              char (&text)[mfpaddress::kDeviceTextSize])
{
    return mfpaddress::ReadDeviceText(link, oid.c_str(), first, second, text) == 1;
}

bool Is(const char *text, const char *expected) { return std::strcmp(text, expected) == 0; }

bool IsOneOf(int modelCode, std::initializer_list<int> codes)
{
    for (int code : codes)
        if (code == modelCode) return true;
    return false;
}

const char *kOutputNames = "1.3.6.1.2.1.43.9.2.1.7";
const char *kInputTypes = "1.3.6.1.2.1.43.8.2.1.2";
const char *kMemorySize = "1.3.6.1.2.1.25.2.2.0";
// Rows 1 to 9 are each tried; a row that does not answer is skipped rather than ending the walk.
constexpr int kTrayRows = 9;

// Paper-feed code of the device's object 15 (3 to 13 -> 1 to 11, else 0).
int32_t PaperFeedCode(long value) { return value >= 3 && value <= 13 ? static_cast<int32_t>(value - 2) : 0; }

// Turns ReadOutputOption's value into the record's code; 32 and any unlisted value give 2. For
// example, 34 gives 6 and 31 gives 1.
int32_t OutputOptionCode(int value)
{
    switch (value) {
    case 0: return 0;
    case 2: return 5;
    case 3: return 4;
    case 31: return 1;
    case 33: return 3;
    case 34: return 6;
    case 35: return 7;
    default: return 2;
    }
}

}  // namespace

void ReadTable20Code(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record)
{
    long value = 0;
    if (!ReadInt(link, Private("3.20.1.1.6"), 1, 1, value)) return;
    // 3 to 6 become 1 to 4 (for example, 5 gives 3), and anything else becomes 0; no answer leaves
    // the field unchanged.
    record.table20Code = value >= 3 && value <= 6 ? static_cast<int32_t>(value - 2) : 0;
}

void ReadOutputOption(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record)
{
    int value = 0;
    bool finisherFound = false;
    // The scan ends on an offset tray, a job separator, a saddle after a finisher, or finisher
    // kind 6. Finisher kinds 3, 4 and 7 are noted and the scan goes on, so a later SADDLE TRAY1
    // row can raise the value to 33.
    for (int row = 1; row <= kTrayRows; ++row) {
        char name[mfpaddress::kDeviceTextSize] = {};
        if (!ReadText(link, kOutputNames, 1, row, name)) continue;
        if (Is(name, "OFFSET CATCH TRAY")) {
            value = 2;
            break;
        }
        if (Is(name, "JOB SEPARATOR UPPER")) {
            value = 3;
            break;
        }
        // Row order matters: a saddle row counts only after a finisher row with kind 3, 4 or 7.
        if (Is(name, "SADDLE TRAY1") && finisherFound) {
            value = 33;
            break;
        }
        if (Is(name, "FINISHER BIN1")) {
            long finisher = 0;
            // The finisher kind is read again at each finisher row; no answer skips just that row.
            if (!ReadInt(link, Private("2.4.1.9"), 1, 1, finisher)) continue;
            if (finisher == 6) {
                value = 34;
                break;
            }
            const int found = finisher == 3 ? 31 : finisher == 4 ? 32 : finisher == 7 ? 35 : 0;
            if (found != 0) {
                value = found;
                finisherFound = true;
            }
        }
    }
    // When no output is found, outputOption stays as the caller had it.
    if (value == 0) return;
    int32_t code = OutputOptionCode(value);
    // value is nonzero here, so code is too, and model 2 always ends with 2: a found 31 gives 1,
    // then 2.
    if (record.modelCode == 2 && code != 0) code = 2;
    record.outputOption = code;
}

void ReadPaperFeedOption(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record)
{
    const int model = record.modelCode;
    const std::string trayKinds = Private("3.5.1.1.4");
    long ignored = 0;
    // A row exists when its tray-kind read answers; the kind read is thrown away.
    auto rowExists = [&](int row) { return ReadInt(link, trayKinds, 1, row, ignored); };
    if (IsOneOf(model, {8, 13, 160, 164})) {
        const bool row2 = rowExists(2);
        int32_t code;
        // The highest answering row of 5, 4 and 3 picks the code, and row 2 adds 4: rows 2 and 4
        // give 11, row 3 alone gives 6, and none gives 4, so these models always set the field.
        if (rowExists(5))
            code = row2 ? 9 : 5;
        else if (rowExists(4))
            code = row2 ? 11 : 7;
        else if (rowExists(3))
            code = row2 ? 10 : 6;
        else
            code = row2 ? 8 : 4;
        record.paperFeedOption = code;
        return;
    }
    if (model == 15 || model == 135) {
        // Row 1 of the input table must answer; row 3 then picks the code: model 135 with row 3
        // gives 2, without it 3.
        if (ReadInt(link, kInputTypes, 1, 1, ignored)) {
            const bool third = ReadInt(link, kInputTypes, 1, 3, ignored);
            record.paperFeedOption = model == 15 ? (third ? 4 : 5) : (third ? 2 : 3);
            return;
        }
    } else {
        long value = 0;
        // The device's value goes through PaperFeedCode; for example, 5 gives 3.
        if (ReadInt(link, Private("2.3.1.15"), 1, 1, value)) {
            record.paperFeedOption = PaperFeedCode(value);
            return;
        }
    }
    // Without an answer the caller's value is put through the device code's mapping; model 15's
    // own codes 4 and 5 are kept.
    if (model == 15 && (record.paperFeedOption == 4 || record.paperFeedOption == 5)) return;
    // For example, a caller's 7 becomes 5 and a 2 becomes 0.
    record.paperFeedOption = PaperFeedCode(record.paperFeedOption);
}

void ReadExtraTrayKind(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record)
{
    const std::string trayKinds = Private("3.5.1.1.4");
    // Row 9 is read after row 7, so when both answer, row 9's kind wins.
    for (int row : {7, 9}) {
        long kind = 0;
        if (ReadInt(link, trayKinds, 1, row, kind)) record.extraTrayKind = static_cast<int32_t>(kind);
    }
    // Any kind but 15 or 16, including a caller's value left by no answer, becomes 0.
    if (record.extraTrayKind != 15 && record.extraTrayKind != 16) record.extraTrayKind = 0;
}

void ReadDeviceSettings(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record)
{
    const int model = record.modelCode;
    long value = 0;

    // Models 8 and 13 read object 10, where 3 gives 1, any other answer gives 0 and no answer
    // leaves the field; every other model gets 1.
    if (model == 8 || model == 13) {
        if (ReadInt(link, Private("2.4.1.10"), 1, 1, value)) record.object10Flag = value == 3 ? 1 : 0;
    } else {
        record.object10Flag = 1;
    }

    // Skipped for models 135, 136, 160 and 164; the long is narrowed to int32_t.
    if (!IsOneOf(model, {135, 136, 160, 164}) && ReadInt(link, kMemorySize, -1, -1, value))
        record.memorySize = static_cast<int32_t>(value);

    // Model 93 falls back to 2 when the object does not answer.
    if (model == 93)
        record.object46Value = ReadInt(link, Private("2.4.1.46"), 1, 1, value) ? static_cast<int32_t>(value) : 2;

    if (IsOneOf(model, {15, 135, 164}) && ReadInt(link, Private("2.4.1.35"), 1, 1, value))
        record.object35Flag = value == 3 ? 1 : 0;

    // Reset to 0 first, so a missing or unexpected answer clears the flag; 1 needs 9016 to read
    // '1' to '3' and then 9017 to read '4' to '7'.
    if (IsOneOf(model, {93, 135, 136})) {
        record.setting9016Flag = 0;
        char first[mfpaddress::kDeviceTextSize] = {};
        if (ReadText(link, Private("3.4.1.1.4.1.9016.0"), -1, -1, first) &&
            (Is(first, "1") || Is(first, "2") || Is(first, "3"))) {
            char second[mfpaddress::kDeviceTextSize] = {};
            if (ReadText(link, Private("3.4.1.1.4.1.9017.0"), -1, -1, second) &&
                (Is(second, "4") || Is(second, "5") || Is(second, "6") || Is(second, "7")))
                record.setting9016Flag = 1;
        }
    }

    // Answer 3 sets the user-accounts bit and only then reads setting 9236, whose '2' sets its bit
    // while any other text clears it. Any other answer clears user accounts only, and no answer
    // leaves both bits.
    if (ReadInt(link, Private("3.21.7.1.2.1.1"), -1, -1, value)) {
        if (value == 3) {
            record.securityFlags |= TOLSEN_SECURITY_USER_ACCOUNTS;
            char setting[mfpaddress::kDeviceTextSize] = {};
            if (ReadText(link, Private("3.4.1.1.4.1.9236.0"), -1, -1, setting)) {
                if (Is(setting, "2"))
                    record.securityFlags |= TOLSEN_SECURITY_SETTING9236;
                else
                    record.securityFlags &= static_cast<uint8_t>(~TOLSEN_SECURITY_SETTING9236);
            }
        } else {
            record.securityFlags &= static_cast<uint8_t>(~TOLSEN_SECURITY_USER_ACCOUNTS);
        }
    }

    if (ReadInt(link, Private("2.4.1.52.1.1"), -1, -1, value)) {
        constexpr uint8_t both = TOLSEN_SECURITY_OBJECT52_LOW | TOLSEN_SECURITY_OBJECT52_HIGH;
        const uint8_t bits = value == 4   ? TOLSEN_SECURITY_OBJECT52_LOW
                             : value == 5 ? TOLSEN_SECURITY_OBJECT52_HIGH
                             : value == 6 ? both
                                          : 0;
        // Both object-52 bits are cleared and then set from the answer (4 low, 5 high, 6 both,
        // else none); no answer leaves them.
        record.securityFlags = static_cast<uint8_t>((record.securityFlags & ~both) | bits);
    }

    // Reset before the read, so only an answer of 2 gives 1.
    record.object55Flag = 0;
    if (ReadInt(link, Private("2.4.1.55.1.1"), -1, -1, value) && value == 2) record.object55Flag = 1;
}

void WalkTrayTable(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record)
{
    const std::string kinds = Private("3.5.1.1.4");
    const std::string sizes = Private("3.5.1.1.1");
    const std::string media = Private("3.5.1.1.2");
    const std::string column6 = Private("3.5.1.1.6");
    const int model = record.modelCode;
    for (int row = 1; row <= kTrayRows; ++row) {
        long kind = 0, size = 0, medium = 0, extra = 3;
        // A row counts only when kind, size and medium all answer; column 6 falls back to 3.
        if (!ReadInt(link, kinds, 1, row, kind) || !ReadInt(link, sizes, 1, row, size) ||
            !ReadInt(link, media, 1, row, medium))
            continue;
        if (!ReadInt(link, column6, 1, row, extra)) extra = 3;
        const int32_t paper = MapPaperSizeCode(size, kind);
        const int32_t mediaCode = MapMediaCode(medium, model);
        const auto column6Value = static_cast<int32_t>(extra);
        // Stores through StoreField by field offset, so one lambda serves each kind's three
        // fields.
        auto write = [&](size_t paperField, size_t mediaField, size_t column6Field) {
            StoreField(record, paperField, paper);
            StoreField(record, mediaField, mediaCode);
            StoreField(record, column6Field, column6Value);
        };
        // Kinds 5 and 8 share fields, as do 6 and 9, and rows run 1 to 9, so the last answering
        // row of a kind or pair wins.
        switch (kind) {
        case 3:
            write(offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind3), offsetof(TOLSEN_DEVICE_CONFIG, mediaKind3),
                  offsetof(TOLSEN_DEVICE_CONFIG, column6Kind3));
            break;
        case 4:
            write(offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind4), offsetof(TOLSEN_DEVICE_CONFIG, mediaKind4),
                  offsetof(TOLSEN_DEVICE_CONFIG, column6Kind4));
            break;
        case 5:
        case 8:
            write(offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind5And8), offsetof(TOLSEN_DEVICE_CONFIG, mediaKind5And8),
                  offsetof(TOLSEN_DEVICE_CONFIG, column6Kind5And8));
            break;
        case 6:
        case 9:
            write(offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind6And9), offsetof(TOLSEN_DEVICE_CONFIG, mediaKind6And9),
                  offsetof(TOLSEN_DEVICE_CONFIG, column6Kind6And9));
            break;
        case 13:
            write(offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind13), offsetof(TOLSEN_DEVICE_CONFIG, mediaKind13),
                  offsetof(TOLSEN_DEVICE_CONFIG, column6Kind13));
            break;
        // Kind 14 keeps only its media code.
        case 14: record.mediaKind14 = mediaCode; break;
        // Kind 15 stores column 6 only for models 15, 135 and 164; it and kind 16 mark the large
        // tray present.
        case 15:
            record.paperSizeKind15 = paper;
            record.mediaKind15 = mediaCode;
            record.largeTrayPresent = 1;
            if (IsOneOf(model, {15, 135, 164})) record.column6Kind15 = column6Value;
            break;
        case 16:
            write(offsetof(TOLSEN_DEVICE_CONFIG, paperSizeKind16), offsetof(TOLSEN_DEVICE_CONFIG, mediaKind16),
                  offsetof(TOLSEN_DEVICE_CONFIG, column6Kind16));
            record.largeTrayPresent = 1;
            break;
        default: break;
        }
    }
}

}  // namespace mfpdevcfg
