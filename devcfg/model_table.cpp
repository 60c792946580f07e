/*
 * Holds the model table as constant arrays: for each list, the model codes that share it, its rows
 * of name text and sub-model code, and a default sub-model code. LookUpModel goes to the first
 * list holding the model code, tests its rows in order and falls back to the default.
 * SetSubModelCode reads the device's model name over the link and writes that answer into the
 * record, whose model code must already be set. ModelLists exposes the same lists to the
 * model-code search.
 */
#include "devcfg/model_table.h"

#include <array>
#include <cstring>

#include "address/vendor_oid.h"

namespace mfpdevcfg {

namespace {

// The maker's product names. No text occurs inside another one, so the first-match search
// never depends on a longer name being listed before a shorter one.
constexpr std::array<ModelRow, 4> kModel2{{{"65", 3}, {"55", 2}, {"45", 1}, {"80", 4}}};

constexpr std::array<ModelRow, 4> kModel6{{
    {"VARNAK Lumora 3020", 25},
    {"VARNAK Lumora 3025", 26},
    {"VARNAK Lumora 3030", 27},
    {"VARNAK Lumora 3035", 28},
}};

constexpr std::array<ModelRow, 8> kModel8And13{{
    {"VARNAK Lumora 4050", 70},
    {"VARNAK Lumora 4055", 29},
    {"VARNAK Lumora 4060", 70},
    {"VARNAK Lumora 4065", 30},
    {"VARNAK Lumora 4070", 31},
    {"VARNAK Lumora 4075", 32},
    {"VARNAK Lumora 4080", 33},
    {"VARNAK Lumora 4085", 34},
}};

constexpr std::array<ModelRow, 11> kModel15{{
    {"VARNAK Lumora 5020", 35},
    {"VARNAK Lumora 5025", 70},
    {"VARNAK Lumora 5030", 36},
    {"VARNAK Lumora 5035", 70},
    {"VARNAK Lumora 5040", 37},
    {"VARNAK Lumora 5045", 70},
    {"VARNAK Lumora 5050", 38},
    {"VARNAK Lumora 5055", 39},
    {"VARNAK Lumora 5060", 40},
    {"VARNAK Lumora 5065", 41},
    {"VARNAK Lumora 5070", 42},
}};

constexpr std::array<ModelRow, 6> kModel24{{
    {"VARNAK Lumora 1620", 19},
    {"VARNAK Lumora 1625", 20},
    {"VARNAK Lumora 1630", 21},
    {"VARNAK Lumora 1635", 22},
    {"VARNAK Lumora 1640", 23},
    {"VARNAK Lumora 1645", 24},
}};

constexpr std::array<ModelRow, 3> kModel93{{
    {"VARNAK Lumora 9310", 43},
    {"VARNAK Lumora 9320", 44},
    {"VARNAK Lumora 9330", 45},
}};

constexpr std::array<ModelRow, 3> kModel135{{
    {"VARNAK Lumora 7130", 9},
    {"VARNAK Lumora 7140", 10},
    {"VARNAK Lumora 7150", 11},
}};

constexpr std::array<ModelRow, 7> kModel136{{
    {"VARNAK Lumora 7210", 12},
    {"VARNAK Lumora 7220", 13},
    {"VARNAK Lumora 7230", 14},
    {"VARNAK Lumora 7240", 15},
    {"VARNAK Lumora 7250", 16},
    {"VARNAK Lumora 7260", 17},
    {"VARNAK Lumora 7270", 18},
}};

constexpr std::array<ModelRow, 5> kModel160{{
    {"VARNAK Lumora 8020", 4},
    {"VARNAK Lumora 8030", 5},
    {"VARNAK Lumora 8040", 6},
    {"VARNAK Lumora 8050", 7},
    {"VARNAK Lumora 8060", 8},
}};

constexpr std::array<ModelRow, 4> kModel164{{
    {"VARNAK Lumora 8520", 0},
    {"VARNAK Lumora 8530", 1},
    {"VARNAK Lumora 8540", 2},
    {"VARNAK Lumora 8550", 3},
}};

// The code and row arrays have static storage because kLists only holds spans pointing into them.
constexpr std::array<int, 1> kCode2{2};
constexpr std::array<int, 1> kCode6{6};
constexpr std::array<int, 2> kCodes8And13{8, 13};
constexpr std::array<int, 1> kCode15{15};
constexpr std::array<int, 1> kCode24{24};
constexpr std::array<int, 1> kCode93{93};
constexpr std::array<int, 1> kCode135{135};
constexpr std::array<int, 1> kCode136{136};
constexpr std::array<int, 1> kCode160{160};
constexpr std::array<int, 1> kCode164{164};

// E.g. a code-6 device named "VARNAK Lumora 3040" matches no row and gets the default 25.
const std::array<ModelList, 10> kLists{{
    {kCode2, kModel2, 3},
    {kCode6, kModel6, 25},
    {kCodes8And13, kModel8And13, 29},
    {kCode15, kModel15, 35},
    {kCode24, kModel24, 19},
    {kCode93, kModel93, 43},
    {kCode135, kModel135, 9},
    {kCode136, kModel136, 12},
    {kCode160, kModel160, 4},
    {kCode164, kModel164, 0},
}};

}  // namespace

std::span<const ModelList> ModelLists() { return kLists; }

ModelAnswer LookUpModel(int modelCode, const char *deviceModelName)
{
    // Codes 3 and 7 return before any search, so their names are never tested.
    if (modelCode == 3 || modelCode == 7) return {ModelLookup::Keep, 0};
    const char *name = deviceModelName != nullptr ? deviceModelName : "";
    for (const ModelList &list : kLists) {
        bool listed = false;
        // Model code 13 is found through the second entry of the list it shares with 8.
        for (int code : list.modelCodes) listed = listed || code == modelCode;
        if (!listed) continue;
        for (const ModelRow &row : list.rows)
            if (std::strstr(name, row.text) != nullptr) return {ModelLookup::Row, row.subModelCode};
        // Only the first list holding the code decides: code 13 with a name containing "VARNAK
        // Lumora 4065" gives Row 30, and any other name gives Default 29.
        return {ModelLookup::Default, list.defaultCode};
    }
    // E.g. model code 5, which no list holds.
    return {ModelLookup::Unknown, 0};
}

int SetSubModelCode(mfpaddress::DeviceLink &link, TOLSEN_DEVICE_CONFIG &record)
{
    char name[mfpaddress::kDeviceTextSize] = {};
    // A failed read returns 0 before the record is touched.
    if (!mfpaddress::ReadDeviceText(link, mfpaddress::VendorOid("2.3.50.1.2.4.1.3.1.1").c_str(), -1, -1, name))
        return 0;
    const ModelAnswer answer = LookUpModel(record.modelCode, name);
    switch (answer.lookup) {
    case ModelLookup::Row:
    // Row and Default both overwrite the record's sub-model code.
    case ModelLookup::Default: record.subModelCode = answer.subModelCode; return 1;
    case ModelLookup::Keep: return 1;
    case ModelLookup::Unknown: return 0;
    }
    // Reached only if the lookup holds a value outside the four enumerators.
    return 0;
}

}  // namespace mfpdevcfg
