// No exception leaves Mirvale's exports: with each allocation of a question failing in turn, the
// export ends with an answer it documents (its failure result with a last error that tells the
// failure, or a regular answer when the failed allocation was handled inside), and the
// library answers normally afterwards.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "device_fixture.h"
#include "injection/failing_allocator.h"

using namespace libstest;

namespace {

class LibraryBoundaryTest : public DeviceTest {};

TEST_F(LibraryBoundaryTest, QuestionsEndWithTheirFailureResult)
{
    mfptest::DevSim device(SysObjectIdLine("2.3.14") + VendorLine("2.3.50.1.3.4.1.1.4.1.3847.0", "4", "1"));
    const struct {
        const char *exportName;
        int answer;
        std::set<int> allowed;  // what a failed allocation may lead to
    } cases[] = {
        {"GetMFPModel", 1, {0, 1}},
        {"IsConfirmDialogEnforced", 1, {-1, 0, 1}},
    };
    char printer[] = "Office", brand[] = "0";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.exportName);
        const auto question = mirvale_.Library().Find<FlagExport>(c.exportName);
        int result = 0;
        const long failures = mfptest::FailEachAllocation(
            [&] {
                SetLastError(0xDEAD);
                result = question(printer, brand, nullptr);
            },
            [&] {
                EXPECT_TRUE(c.allowed.contains(result)) << result;
                // Any other answer is told as a failure: the allocation's own error, or the
                // failure it caused inside (an address that could not be resolved, ...).
                if (result != c.answer) {
                    EXPECT_NE(GetLastError(), 0u);
                    EXPECT_NE(GetLastError(), 0xDEADu);
                }
            });
        EXPECT_GT(failures, 0);
        EXPECT_EQ(question(printer, brand, nullptr), c.answer);
    }
}

TEST_F(LibraryBoundaryTest, FeatureCheckLeavesTheUnaskedAnswer)
{
    mfptest::DevSim device(SysObjectIdLine("2.3.14") + VendorLine("2.3.50.1.2.4.1.11.1.1", "2", "2"));
    const auto check = mirvale_.Library().Find<FeatureExport>("AbvPrinterCheck");
    char printer[] = "Office", brand[] = "0";
    char code[5] = {};
    const long failures = mfptest::FailEachAllocation([&] { check(printer, brand, code, nullptr); },
                                                      [&] {
                                                          const std::string answer = code;
                                                          EXPECT_TRUE(answer == "ftmt" || answer == "ffmt") << answer;
                                                      });
    EXPECT_GT(failures, 0);
    check(printer, brand, code, nullptr);
    EXPECT_STREQ(code, "ffmt");
}

}  // namespace
