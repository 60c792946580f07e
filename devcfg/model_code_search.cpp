/*
 * Scans the model table twice, first the lists without model code 2 and then those with it. It
 * returns the first row, in table and row order, whose text occurs in the device model name.
 */
#include "devcfg/model_code_search.h"

#include <cstring>

#include "devcfg/model_table.h"

namespace mfpdevcfg {

namespace {

constexpr int kNumberTextsModelCode = 2;

bool Holds(const ModelList &list, int modelCode)
{
    for (int code : list.modelCodes)
        if (code == modelCode) return true;
    return false;
}

std::optional<ModelCodeMatch> FirstRowIn(const ModelList &list, const char *name)
{
    // A row of the list shared by codes 8 and 13 always reports 8.
    for (const ModelRow &row : list.rows)
        if (std::strstr(name, row.text) != nullptr)
            return ModelCodeMatch{list.modelCodes[0], row.subModelCode, row.text};
    return std::nullopt;
}

}  // namespace

std::optional<ModelCodeMatch> FindModelCode(const char *deviceModelName)
{
    // A null name is searched as empty text, in which no row occurs.
    const char *name = deviceModelName != nullptr ? deviceModelName : "";
    for (const ModelList &list : ModelLists())
        if (!Holds(list, kNumberTextsModelCode))
            if (auto match = FirstRowIn(list, name)) return match;
    for (const ModelList &list : ModelLists())
        if (Holds(list, kNumberTextsModelCode))
            if (auto match = FirstRowIn(list, name)) return match;
    return std::nullopt;
}

}  // namespace mfpdevcfg
