#include "config_fixture.h"

#include <cstdlib>
#include <cstring>

#include "address/vendor_oid.h"
#include "mfpwin.h"
#include "printer_setup.h"

namespace devcfgtest {

std::string Private(const std::string &suffix) { return mfpaddress::VendorOid("2.3.50.1." + suffix); }

Profile &Profile::Int(const std::string &suffix, long value) { return StandardInt(Private(suffix), value); }

Profile &Profile::Text(const std::string &suffix, const std::string &text)
{
    return StandardText(Private(suffix), text);
}

Profile &Profile::StandardInt(const std::string &oid, long value)
{
    text_ += oid + "|2|" + std::to_string(value) + "\n";
    return *this;
}

Profile &Profile::StandardText(const std::string &oid, const std::string &text)
{
    text_ += oid + "|4|" + text + "\n";
    return *this;
}

Profile &Profile::TrayRow(int row, long kind, long paperSize, long media, long column6)
{
    const std::string index = ".1." + std::to_string(row);
    Int("3.5.1.1.4" + index, kind);
    Int("3.5.1.1.1" + index, paperSize);
    Int("3.5.1.1.2" + index, media);
    if (column6 >= 0) Int("3.5.1.1.6" + index, column6);
    return *this;
}

Profile &Profile::Probe() { return Int("3.7.1.1.2.1.1", 1); }

TOLSEN_DEVICE_CONFIG CallerRecord(int modelCode, const std::string &printer)
{
    TOLSEN_DEVICE_CONFIG record;
    std::memset(&record, 0xA5, sizeof record);
    std::memset(record.printerName, 0, sizeof record.printerName);
    std::strncpy(record.printerName, printer.c_str(), sizeof record.printerName - 1);
    record.modelCode = modelCode;
    record.paperFeedOption = 7;
    return record;
}

TOLSEN_DEVICE_CONFIG ProbeOnlyRecord(int modelCode, int32_t localePaper)
{
    TOLSEN_DEVICE_CONFIG record = CallerRecord(modelCode);
    record.reachable = 1;
    if (modelCode != 8 && modelCode != 13) record.object10Flag = 1;
    record.object55Flag = 0;
    if (modelCode == 93 || modelCode == 135 || modelCode == 136) record.setting9016Flag = 0;
    if (modelCode == 93) record.object46Value = 2;
    if (modelCode == 135) record.extraTrayKind = 0;
    record.paperSizeKind3 = record.paperSizeKind4 = record.paperSizeKind5And8 = localePaper;
    record.paperSizeKind6And9 = record.paperSizeKind13 = record.paperSizeKind15 = localePaper;
    // Rows 2 to 5 of the tray table are missing: the smallest paper-feed code of the row rule.
    // The other branches map the caller's code 7 as a device code.
    const bool rowRule = modelCode == 8 || modelCode == 13 || modelCode == 160 || modelCode == 164;
    record.paperFeedOption = rowRule ? 4 : 5;
    return record;
}

::testing::AssertionResult SameRecord(const TOLSEN_DEVICE_CONFIG &expected, const TOLSEN_DEVICE_CONFIG &actual)
{
    if (std::memcmp(&expected, &actual, sizeof expected) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "records differ:\n" << mfpdevcfg::DescribeDifferences(expected, actual);
}

ConfigTest::ConfigTest()
{
    setenv("LC_ALL", "en_US.UTF-8", 1);
    setenv("MFP_UI", "headless", 1);
    spinetest::AddLocalPrinter("Office", "IP_127.0.0.1");
    spinetest::AddTcpIpPort("IP_127.0.0.1", "127.0.0.1");
}

ConfigTest::~ConfigTest()
{
    MfpSetAutomationHandler(nullptr, nullptr);
    unsetenv("MFP_WINVER");
}

int ConfigTest::RetrieveQuietly(TOLSEN_DEVICE_CONFIG &record, int *latch)
{
    return getConfigEx_(&record, nullptr, 0, latch, nullptr);
}

}  // namespace devcfgtest
