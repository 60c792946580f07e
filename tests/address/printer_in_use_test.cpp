// The printer holder: a handle it opens by name is closed when it goes, on every path; a
// caller's handle is used and never closed.
#include <gtest/gtest.h>

#include "address/printer_record.h"
#include "printer_setup.h"
#include "temp_root.h"

using namespace addresstest;

namespace {

class PrinterInUseTest : public ::testing::Test {
protected:
    void SetUp() override { AddLocalPrinter("Office", "IP_10.0.0.5"); }
    mfptest::TempRoot root;
};

TEST_F(PrinterInUseTest, HandleOpenedByNameIsClosedWhenTheHolderGoes)
{
    {
        mfpaddress::PrinterInUse printer;
        const mfpaddress::PrinterRecord record = printer.ReadRecord("Office");
        ASSERT_TRUE(record);
        EXPECT_STREQ(record->pPortName, "IP_10.0.0.5");
        EXPECT_EQ(mfpaddress::OpenedPrinterCount(), 1);
        EXPECT_TRUE(printer.Open("Office"));  // already held: nothing more is opened
        EXPECT_EQ(mfpaddress::OpenedPrinterCount(), 1);
    }
    EXPECT_EQ(mfpaddress::OpenedPrinterCount(), 0);

    mfpaddress::PrinterInUse opened;
    ASSERT_TRUE(opened.Open("Office"));
    opened.Close();
    EXPECT_EQ(opened.Handle(), nullptr);
    opened.Close();  // closing twice closes nothing twice
    EXPECT_EQ(mfpaddress::OpenedPrinterCount(), 0);
}

TEST_F(PrinterInUseTest, CallersHandleIsUsedAndLeftOpen)
{
    HANDLE callers = nullptr;
    ASSERT_TRUE(OpenPrinterA(const_cast<char *>("Office"), &callers, nullptr));
    {
        mfpaddress::PrinterInUse printer(callers);
        EXPECT_TRUE(printer.ReadRecord("No such printer"));  // the handle decides, not the name
        EXPECT_EQ(printer.Handle(), callers);
    }
    EXPECT_EQ(mfpaddress::OpenedPrinterCount(), 0);
    DWORD needed = 0;
    GetPrinterA(callers, 2, nullptr, 0, &needed);
    EXPECT_GT(needed, 0u) << "the caller's handle was closed";
    EXPECT_TRUE(ClosePrinter(callers));
}

TEST_F(PrinterInUseTest, FailedReadLeavesNothingOpen)
{
    mfpaddress::PrinterInUse printer;
    EXPECT_FALSE(printer.ReadRecord("No such printer"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    EXPECT_FALSE(printer.ReadRecord(nullptr));
    EXPECT_FALSE(printer.Open(nullptr));
    EXPECT_EQ(printer.Handle(), nullptr);
    EXPECT_EQ(mfpaddress::OpenedPrinterCount(), 0);
}

}  // namespace
