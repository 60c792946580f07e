// The model table: its lists in order with their codes and defaults, the first-match substring
// lookup, and the sub-model code set from the device's model name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "address/vendor_oid.h"
#include "config_fixture.h"
#include "devcfg/model_table.h"
#include "devsim_fixture.h"

namespace devcfgtest {
namespace {

using mfpdevcfg::LookUpModel;
using mfpdevcfg::ModelLookup;

struct ListCase {
    std::vector<int> modelCodes;
    std::vector<int> rowCodes;  // sub-model codes of the rows, in the order they are tested
    int defaultCode;
};

const ListCase kTable[] = {
    {{2}, {3, 2, 1, 4}, 3},
    {{6}, {25, 26, 27, 28}, 25},
    {{8, 13}, {70, 29, 70, 30, 31, 32, 33, 34}, 29},
    {{15}, {35, 70, 36, 70, 37, 70, 38, 39, 40, 41, 42}, 35},
    {{24}, {19, 20, 21, 22, 23, 24}, 19},
    {{93}, {43, 44, 45}, 43},
    {{135}, {9, 10, 11}, 9},
    {{136}, {12, 13, 14, 15, 16, 17, 18}, 12},
    {{160}, {4, 5, 6, 7, 8}, 4},
    {{164}, {0, 1, 2, 3}, 0},
};

TEST(ModelTable, ListsRowsAndDefaultsInOrder)
{
    const auto lists = mfpdevcfg::ModelLists();
    ASSERT_EQ(lists.size(), std::size(kTable));
    size_t productRows = 0;
    for (size_t i = 0; i < lists.size(); ++i) {
        const ListCase &expected = kTable[i];
        EXPECT_EQ(std::vector<int>(lists[i].modelCodes.begin(), lists[i].modelCodes.end()), expected.modelCodes);
        EXPECT_EQ(lists[i].defaultCode, expected.defaultCode);
        ASSERT_EQ(lists[i].rows.size(), expected.rowCodes.size());
        for (size_t row = 0; row < expected.rowCodes.size(); ++row) {
            const mfpdevcfg::ModelRow &entry = lists[i].rows[row];
            EXPECT_EQ(entry.subModelCode, expected.rowCodes[row]) << entry.text;
            if (expected.modelCodes[0] != 2) {
                ++productRows;
                EXPECT_EQ(std::strncmp(entry.text, "VARNAK Lumora ", 14), 0) << entry.text;
            }
            // A device name holding the row's text finds that row, for every model code of the list.
            const std::string deviceName = std::string("[") + entry.text + "] MFP";
            for (int model : expected.modelCodes) {
                const auto answer = LookUpModel(model, deviceName.c_str());
                EXPECT_EQ(answer.lookup, ModelLookup::Row) << model << " " << entry.text;
                EXPECT_EQ(answer.subModelCode, expected.rowCodes[row]) << model << " " << entry.text;
            }
        }
        for (int model : expected.modelCodes) {
            const auto answer = LookUpModel(model, "Some other device");
            EXPECT_EQ(answer.lookup, ModelLookup::Default) << model;
            EXPECT_EQ(answer.subModelCode, expected.defaultCode) << model;
        }
    }
    EXPECT_EQ(productRows, 51u);
}

// A row's text inside another row's text of the same list would let the order of the rows decide
// between them. The product names are checked across lists too (one device name, one product).
TEST(ModelTable, NoTextOccursInsideAnother)
{
    std::vector<std::string> texts;
    for (const auto &list : mfpdevcfg::ModelLists())
        if (list.modelCodes[0] != 2)
            for (const auto &row : list.rows) texts.emplace_back(row.text);
    for (const auto &number : mfpdevcfg::ModelLists()[0].rows)
        for (const auto &other : mfpdevcfg::ModelLists()[0].rows)
            if (&number != &other) {
                EXPECT_EQ(std::strstr(other.text, number.text), nullptr) << number.text;
            }
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = 0; b < texts.size(); ++b)
            if (a != b) {
                EXPECT_EQ(texts[b].find(texts[a]), std::string::npos) << texts[a] << " in " << texts[b];
            }
}

TEST(ModelTable, LookupRules)
{
    const struct {
        int model;
        const char *name;
        ModelLookup lookup;
        int code;
    } cases[] = {
        {2, "LUMORA 65/45", ModelLookup::Row, 3},  // the earlier row wins
        {2, "LUMORA 80 and 55", ModelLookup::Row, 2},
        {2, "LUMORA 70", ModelLookup::Default, 3},
        {164, "", ModelLookup::Default, 0},
        {15, "varnak lumora 5040", ModelLookup::Default, 35},  // case-sensitive
        {3, "VARNAK Lumora 5040", ModelLookup::Keep, 0},
        {7, "VARNAK Lumora 5040", ModelLookup::Keep, 0},
        {99, "VARNAK Lumora 5040", ModelLookup::Unknown, 0},
        {0, "65", ModelLookup::Unknown, 0},
    };
    for (const auto &c : cases) {
        const auto answer = LookUpModel(c.model, c.name);
        EXPECT_EQ(answer.lookup, c.lookup) << c.model << " '" << c.name << "'";
        if (c.lookup == ModelLookup::Row || c.lookup == ModelLookup::Default) {
            EXPECT_EQ(answer.subModelCode, c.code) << c.model << " '" << c.name << "'";
        }
    }
}

// SetSubModelCode asks the device for its model name.
TEST(SetSubModelCode, ResultAndStoredCode)
{
    mfptest::DevSim device(Profile().Text("2.4.1.3.1.1", "VARNAK Lumora 7220 MFP").Text());
    mfptest::DevSim silent(Profile().Probe().Text());
    const struct {
        int model;
        bool answered;
        int result;
        int32_t stored;  // -1: left as it was
    } cases[] = {
        {136, true, 1, 13}, {164, true, 1, 0}, {7, true, 1, -1},
        {3, true, 1, -1},   {99, true, 0, -1}, {136, false, 0, -1},
    };
    for (const auto &c : cases) {
        mfpaddress::DeviceLink link;
        link.target = CTarget(GenAddress("127.0.0.1"));
        link.target.SetPort(c.answered ? device.Port() : silent.Port());
        TOLSEN_DEVICE_CONFIG record = CallerRecord(c.model);
        EXPECT_EQ(mfpdevcfg::SetSubModelCode(link, record), c.result) << c.model;
        const TOLSEN_DEVICE_CONFIG caller = CallerRecord(c.model);
        EXPECT_EQ(record.subModelCode, c.stored == -1 ? caller.subModelCode : c.stored) << c.model;
    }
}

}  // namespace
}  // namespace devcfgtest
