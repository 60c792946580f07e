#include "config_fixture.h"

#include <cstdlib>
#include <cstring>

#include "address/vendor_oid.h"
#include "mfpwin.h"
#include "printer_setup.h"

namespace {

constexpr const char *kOutputNames = "1.3.6.1.2.1.43.9.2.1.7";
constexpr const char *kInputTypes = "1.3.6.1.2.1.43.8.2.1.2";
constexpr const char *kMemorySize = "1.3.6.1.2.1.25.2.2.0";

}  // namespace

namespace devcfgtest {

// For example, Private("3.7.1.1.2.1.1") is VendorOid("2.3.50.1.3.7.1.1.2.1.1").
std::string Private(const std::string &suffix) { return mfpaddress::VendorOid("2.3.50.1." + suffix); }

Profile &Profile::Int(const std::string &suffix, long value) { return StandardInt(Private(suffix), value); }

Profile &Profile::Text(const std::string &suffix, const std::string &text)
{
    return StandardText(Private(suffix), text);
}

Profile &Profile::StandardInt(const std::string &oid, long value)
{
    // Lines are appended in call order, unsorted and unchecked, so a repeated identifier gives two
    // lines.
    text_ += oid + "|2|" + std::to_string(value) + "\n";
    return *this;
}

Profile &Profile::StandardText(const std::string &oid, const std::string &text)
{
    // The text is written as is; a line break in it would split the record.
    text_ += oid + "|4|" + text + "\n";
    return *this;
}

// Row r sets columns 4 (kind), 1 (paper size) and 2 (media) at index .1.r. A negative column6
// leaves column 6 out, as TrayRow(4, 8, 8, 11) in FullDevice does.
Profile &Profile::TrayRow(int row, long kind, long paperSize, long media, long column6)
{
    const std::string index = ".1." + std::to_string(row);
    Int("3.5.1.1.4" + index, kind);
    Int("3.5.1.1.1" + index, paperSize);
    Int("3.5.1.1.2" + index, media);
    if (column6 >= 0) Int("3.5.1.1.6" + index, column6);
    return *this;
}

Profile &Profile::Family(const std::string &family)
{
    // sysObjectID is written as type 6, an identifier under the vendor prefix.
    text_ += "1.3.6.1.2.1.1.2.0|6|" + mfpaddress::VendorOid(family) + "\n";
    return *this;
}

// The probe object answers 1.
Profile &Profile::Probe() { return Int("3.7.1.1.2.1.1", 1); }

TOLSEN_DEVICE_CONFIG CallerRecord(int modelCode, const std::string &printer)
{
    TOLSEN_DEVICE_CONFIG record;
    // Every byte, padding included, is first set to 0xA5. Fields the library leaves alone then
    // keep that pattern, and memcmp in SameRecord compares defined bytes.
    std::memset(&record, 0xA5, sizeof record);
    std::memset(record.printerName, 0, sizeof record.printerName);
    // At most size-1 characters are copied, so the name always ends in a zero byte.
    std::strncpy(record.printerName, printer.c_str(), sizeof record.printerName - 1);
    record.modelCode = modelCode;
    // 7 is the caller's paper-feed code, which ProbeOnlyRecord replaces with 4 or 5.
    record.paperFeedOption = 7;
    return record;
}

TOLSEN_DEVICE_CONFIG ProbeOnlyRecord(int modelCode, int32_t localePaper)
{
    TOLSEN_DEVICE_CONFIG record = CallerRecord(modelCode);
    record.reachable = 1;
    // Each model-code branch below sets the fields the library writes for that model when only the
    // probe answers.
    if (modelCode != 8 && modelCode != 13) record.object10Flag = 1;
    record.object55Flag = 0;
    if (modelCode == 93 || modelCode == 135 || modelCode == 136) record.setting9016Flag = 0;
    if (modelCode == 93) record.object46Value = 2;
    if (modelCode == 135) record.extraTrayKind = 0;
    // Each paper size field of a kind without a device row takes the locale's paper code.
    record.paperSizeKind3 = record.paperSizeKind4 = record.paperSizeKind5And8 = localePaper;
    record.paperSizeKind6And9 = record.paperSizeKind13 = record.paperSizeKind15 = localePaper;
    // Rows 2 to 5 of the tray table are missing: the smallest paper-feed code of the row rule.
    // The other branches map the caller's code 7 as a device code.
    const bool rowRule = modelCode == 8 || modelCode == 13 || modelCode == 160 || modelCode == 164;
    record.paperFeedOption = rowRule ? 4 : 5;
    return record;
}

// A device of model code 15 with every option installed.
Profile FullDevice()
{
    Profile profile;
    profile.Probe()
        .Family("2.3.16")
        .Text("2.4.1.3.1.1", "VARNAK Lumora 5040 MFP")
        .Int("3.20.1.1.6.1.1", 4)
        .StandardText(std::string(kOutputNames) + ".1.1", "FINISHER BIN1")
        .StandardText(std::string(kOutputNames) + ".1.2", "SADDLE TRAY1")
        .Int("2.4.1.9.1.1", 3)
        .StandardInt(std::string(kInputTypes) + ".1.1", 4)
        .StandardInt(std::string(kInputTypes) + ".1.3", 4)
        .StandardInt(kMemorySize, 524288)
        .Int("2.4.1.35.1.1", 3)
        .Int("3.21.7.1.2.1.1", 3)
        .Text("3.4.1.1.4.1.9236.0", "2")
        .Int("2.4.1.52.1.1", 5)
        .Int("2.4.1.55.1.1", 2)
        .TrayRow(1, 3, 5, 3, 4)
        .TrayRow(2, 4, 11, 4, 5)
        .TrayRow(3, 5, 3, 7, 6)
        .TrayRow(4, 8, 8, 11)  // kind 8 writes kind 5's fields again; column 6 missing counts as 3
        .TrayRow(5, 13, 11, 105, 1)
        .TrayRow(6, 14, 4, 5, 2)
        .TrayRow(7, 15, 25, 6, 7)
        .TrayRow(8, 16, 22, 24, 9)
        .Int("3.5.1.1.4.1.9", 6)  // row 9 without paper size and media: skipped
        .Int("3.5.1.1.1.1.9", 3);
    return profile;
}

TOLSEN_DEVICE_CONFIG FullDeviceRecord()
{
    TOLSEN_DEVICE_CONFIG r = CallerRecord(15);
    r.reachable = 1;
    r.subModelCode = 37;
    r.table20Code = 2;
    r.outputOption = 3;
    r.paperFeedOption = 4;
    r.object10Flag = 1;
    r.memorySize = 524288;
    r.object35Flag = 1;
    // Starts from the caller's 0xA5 bits, sets three flags and clears OBJECT52_LOW, so the flag
    // bits the device does not touch keep the caller's values.
    r.securityFlags =
        (0xA5 | TOLSEN_SECURITY_USER_ACCOUNTS | TOLSEN_SECURITY_SETTING9236 | TOLSEN_SECURITY_OBJECT52_HIGH) &
        ~TOLSEN_SECURITY_OBJECT52_LOW;
    r.object55Flag = 1;
    // Per tray kind, the fields come from the FullDevice rows of that kind.
    r.paperSizeKind3 = 1, r.mediaKind3 = 3, r.column6Kind3 = 4;
    r.paperSizeKind4 = 2, r.mediaKind4 = 107, r.column6Kind4 = 5;
    r.paperSizeKind5And8 = 5, r.mediaKind5And8 = 11, r.column6Kind5And8 = 3;
    r.paperSizeKind6And9 = 0;                                         // the locale's default, no row of kind 6 or 9
    r.paperSizeKind13 = 2, r.mediaKind13 = 105, r.column6Kind13 = 1;  // size code 11 gives 1, then 2
    r.mediaKind14 = 108;
    r.paperSizeKind15 = 0, r.mediaKind15 = 0, r.column6Kind15 = 7;
    r.paperSizeKind16 = 16, r.mediaKind16 = 24, r.column6Kind16 = 9;
    r.largeTrayPresent = 1;
    return r;
}

::testing::AssertionResult SameRecord(const TOLSEN_DEVICE_CONFIG &expected, const TOLSEN_DEVICE_CONFIG &actual)
{
    // memcmp covers the whole record, padding included, which is why CallerRecord fills every
    // byte.
    if (std::memcmp(&expected, &actual, sizeof expected) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "records differ:\n" << mfpctl::DescribeDifferences(expected, actual);
}

ConfigTest::ConfigTest()
{
    // Fixes the locale and a headless UI so the output and the locale-dependent paper defaults are
    // the same on every machine.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    setenv("MFP_UI", "headless", 1);
    addresstest::AddLocalPrinter("Office", "IP_127.0.0.1");
    addresstest::AddTcpIpPort("IP_127.0.0.1", "127.0.0.1");
}

ConfigTest::~ConfigTest()
{
    // Clears the handler so that a later test does not inherit it.
    MfpSetAutomationHandler(nullptr, nullptr);
    unsetenv("MFP_WINVER");
}

int ConfigTest::RetrieveQuietly(TOLSEN_DEVICE_CONFIG &record, int *latch)
{
    // Calls the library with only the record and the latch; the other pointers are null and the
    // flag argument is 0.
    return getConfigEx_(&record, nullptr, 0, latch, nullptr);
}

}  // namespace devcfgtest
