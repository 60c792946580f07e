// Finding the driver's model code from the model name a device reports: the model table's rows
// matched as the sub-model lookup matches them, product names before the short number texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devcfg/model_code_search.h"

namespace {

struct SearchCase {
    const char *deviceName;
    std::optional<int> modelCode;
    int subModelCode;
};

TEST(ModelCodeSearch, FindsTheListWhoseRowOccursInTheName)
{
    const SearchCase cases[] = {
        {"VARNAK Lumora 5040 MFP", 15, 37},
        {"VARNAK Lumora 8530", 164, 1},
        {"VARNAK Lumora 3035 PS3", 6, 28},
        // The list shared by model codes 8 and 13 gives the first of them.
        {"VARNAK Lumora 4060", 8, 70},
        // "65" and "45" of model code 2 occur in these product names: the product rows win.
        {"VARNAK Lumora 4065", 8, 30},
        {"VARNAK Lumora 5045", 15, 70},
        // Only number texts: model code 2, its first matching row in order.
        {"MFP 55", 2, 2},
        {"65/45", 2, 3},
        // Case matters, as in the sub-model lookup; and an empty or unrelated name matches nothing.
        {"varnak lumora 5040", std::nullopt, 0},
        {"VARNAK Lumora 9999", std::nullopt, 0},
        {"", std::nullopt, 0},
    };
    for (const SearchCase &c : cases) {
        const auto match = mfpdevcfg::FindModelCode(c.deviceName);
        ASSERT_EQ(match.has_value(), c.modelCode.has_value()) << c.deviceName;
        if (!match) continue;
        EXPECT_EQ(match->modelCode, *c.modelCode) << c.deviceName;
        EXPECT_EQ(match->subModelCode, c.subModelCode) << c.deviceName;
        EXPECT_NE(std::string(c.deviceName).find(match->rowText), std::string::npos) << c.deviceName;
    }
    EXPECT_FALSE(mfpdevcfg::FindModelCode(nullptr).has_value());
}

}  // namespace
