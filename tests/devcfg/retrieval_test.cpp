// Whole records retrieved from a simulated device through GetQX4DeviceCfgEx without a window:
// every field the retrieval writes, and every byte it must leave alone.
#include <chrono>
#include <cstring>
#include <functional>

#include "config_fixture.h"
#include "devsim_fixture.h"
#include "mfpwin.h"
#include "printer_setup.h"

namespace devcfgtest {
namespace {

// Standard objects named in full; the tests append ".1.<row>" to name one row of the output-name
// or input-type column.
constexpr const char *kOutputNames = "1.3.6.1.2.1.43.9.2.1.7";
constexpr const char *kInputTypes = "1.3.6.1.2.1.43.8.2.1.2";
constexpr const char *kMemorySize = "1.3.6.1.2.1.25.2.2.0";

TEST_F(ConfigTest, FullDeviceFillsTheRecord)
{
    mfptest::DevSim device(FullDevice().Text());
    TOLSEN_DEVICE_CONFIG record = CallerRecord(15);
    // The last error is first set to a value no call would leave, so a retrieval that does not
    // clear it on success fails the next check.
    SetLastError(0xDEAD);
    EXPECT_EQ(RetrieveQuietly(record), 1);
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_TRUE(SameRecord(FullDeviceRecord(), record));
}

// The result stays 1 (the device answered), but the last error tells that nothing beyond the
// probe was read: the record holds the caller's values and the defaults, not the device's.
TEST_F(ConfigTest, ProbeOnlyDeviceChangesOnlyTheDefaults)
{
    mfptest::DevSim device(Profile().Probe().Text());
    // Each model code with a list in the model table, plus 99, which has none; every one of them
    // still gives result 1 because the probe is answered.
    for (int model : {2, 6, 8, 13, 15, 24, 93, 135, 136, 160, 164, 99}) {
        TOLSEN_DEVICE_CONFIG record = CallerRecord(model);
        SetLastError(0xDEAD);
        EXPECT_EQ(RetrieveQuietly(record), 1) << "model " << model;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND)) << "model " << model;
        EXPECT_TRUE(SameRecord(ProbeOnlyRecord(model), record)) << "model " << model;
    }
}

// The record is packed: a caller may pass it at any address, and every field lands where it
// belongs (the sanitizer build also checks that no field is written as an aligned integer).
TEST_F(ConfigTest, RecordAtAnOddAddressIsFilled)
{
    mfptest::DevSim device(FullDevice().Text());
    // Shifts 1 to 3 inside the 8-aligned buffer put the record off 4- and 8-byte alignment, and
    // shifts 1 and 3 put it off 2-byte alignment too; the caller's bytes are copied in first.
    for (size_t shift : {1, 2, 3}) {
        alignas(8) unsigned char buffer[sizeof(TOLSEN_DEVICE_CONFIG) + 8];
        const TOLSEN_DEVICE_CONFIG caller = CallerRecord(15);
        std::memcpy(buffer + shift, &caller, sizeof caller);
        auto *record = reinterpret_cast<TOLSEN_DEVICE_CONFIG *>(buffer + shift);
        EXPECT_EQ(getConfigEx_(record, nullptr, 0, nullptr, nullptr), 1) << shift;
        TOLSEN_DEVICE_CONFIG filled;
        // The record is copied out to an aligned one before comparing, so the check itself never
        // reads fields at the odd address.
        std::memcpy(&filled, buffer + shift, sizeof filled);
        EXPECT_TRUE(SameRecord(FullDeviceRecord(), filled)) << shift;
    }
}

TEST_F(ConfigTest, LocaleGivesTheDefaultPaperSizes)
{
    // One tray row of kind 16 with paper size code 25 and media 3, and no column 6; every other
    // field follows the probe-only defaults for the locale.
    mfptest::DevSim device(Profile().Probe().TrayRow(1, 16, 25, 3).Text());
    const struct {
        const char *locale;
        int32_t paper;
    } cases[] = {{"en_US.UTF-8", 0}, {"en_GB.UTF-8", 2}, {"fr_CA.UTF-8", 0}, {"pl_PL.UTF-8", 2}};
    for (const auto &c : cases) {
        // LC_ALL overrides the other locale variables, so each case sets the user locale alone:
        // en_US and fr_CA give paper default 0, while en_GB and pl_PL give 2.
        setenv("LC_ALL", c.locale, 1);
        TOLSEN_DEVICE_CONFIG record = CallerRecord(24);
        EXPECT_EQ(RetrieveQuietly(record), 1);
        TOLSEN_DEVICE_CONFIG expected = ProbeOnlyRecord(24, c.paper);
        // Kind 16 is not among the six defaults, but its unknown size code gives the default too.
        expected.paperSizeKind16 = c.paper, expected.mediaKind16 = 3, expected.column6Kind16 = 3;
        // The tray row also marks the large tray present, as the kind 15 rows in the model 164 and
        // model 24 branches do.
        expected.largeTrayPresent = 1;
        EXPECT_TRUE(SameRecord(expected, record)) << c.locale;
    }
}

// One device per model code's branch: the profile beyond the probe and the fields that differ
// from a probe-only device.
struct BranchCase {
    const char *name;
    int model;
    // Adds the device's lines after the probe, which the test loop always writes first.
    std::function<void(Profile &)> device;
    // Edits the probe-only expectation into this branch's expectation.
    std::function<void(TOLSEN_DEVICE_CONFIG &)> expect;
};

// Each case's name states the rule it checks. The numbers show how device answers become record
// values: for example, tray paper size code 5 is stored as 1 and code 3 as 6.
const BranchCase kBranches[] = {
    {"rows 2 and 4 give paper feed 11; object 10 answers 3", 8,
     [](Profile &p) { p.TrayRow(2, 4, 5, 3, 1).TrayRow(4, 3, 5, 3, 1).Int("2.4.1.10.1.1", 3); },
     [](TOLSEN_DEVICE_CONFIG &r) {
         r.paperFeedOption = 11, r.object10Flag = 1;
         // Row 2 holds kind 4 and row 4 holds kind 3. Both have paper size 5 (stored as 1), media
         // 3 and column 6 of 1, so kinds 4 and 3 get those three fields.
         r.paperSizeKind4 = 1, r.mediaKind4 = 3, r.column6Kind4 = 1;
         r.paperSizeKind3 = 1, r.mediaKind3 = 3, r.column6Kind3 = 1;
     }},
    {"row 3 without row 2 gives 6; object 10 other than 3 clears", 13,
     [](Profile &p) { p.Int("3.5.1.1.4.1.3", 99).Int("2.4.1.10.1.1", 4); },
     [](TOLSEN_DEVICE_CONFIG &r) { r.paperFeedOption = 6, r.object10Flag = 0; }},
    {"row 2 and row 5 give 9", 160, [](Profile &p) { p.Int("3.5.1.1.4.1.2", 99).Int("3.5.1.1.4.1.5", 99); },
     [](TOLSEN_DEVICE_CONFIG &r) { r.paperFeedOption = 9; }},
    {"model 164: kind 15's column 6 is written, memory is not read", 164,
     [](Profile &p) { p.TrayRow(1, 15, 3, 4, 8).StandardInt(kMemorySize, 1024).Int("2.4.1.35.1.1", 2); },
     [](TOLSEN_DEVICE_CONFIG &r) {
         // Paper size 3 is stored as 6 and media 4 as 107. Unlike model 24, model 164 also writes
         // column 6, and object 35 answering 2 clears its flag.
         r.paperSizeKind15 = 6, r.mediaKind15 = 107, r.column6Kind15 = 8, r.largeTrayPresent = 1;
         r.object35Flag = 0;
     }},
    {"model 24: kind 15's column 6 is not written", 24, [](Profile &p) { p.TrayRow(1, 15, 3, 4, 8); },
     [](TOLSEN_DEVICE_CONFIG &r) { r.paperSizeKind15 = 6, r.mediaKind15 = 107, r.largeTrayPresent = 1; }},
    {"model 15: first input only gives 5", 15, [](Profile &p) { p.StandardInt(std::string(kInputTypes) + ".1.1", 4); },
     [](TOLSEN_DEVICE_CONFIG &r) { r.paperFeedOption = 5; }},
    {"model 135: inputs 1 and 3 give 2; the later extra tray row wins; setting 9016 on", 135,
     [](Profile &p) {
         // Input rows 1 and 3 of type 4 give paper feed 2. Private tray rows 7 and 9 answer kinds
         // 16 and 15, and row 9's 15 is kept. Setting 9016 "2" with 9017 "6" turns the 9016 flag
         // on.
         p.StandardInt(std::string(kInputTypes) + ".1.1", 4)
             .StandardInt(std::string(kInputTypes) + ".1.3", 4)
             .Int("3.5.1.1.4.1.7", 16)
             .Int("3.5.1.1.4.1.9", 15)
             .Text("3.4.1.1.4.1.9016.0", "2")
             .Text("3.4.1.1.4.1.9017.0", "6")
             .StandardInt(kMemorySize, 1024);
     },
     [](TOLSEN_DEVICE_CONFIG &r) { r.paperFeedOption = 2, r.extraTrayKind = 15, r.setting9016Flag = 1; }},
    {"model 135: an extra tray kind other than 15 or 16 becomes 0; first input only gives 3", 135,
     [](Profile &p) { p.StandardInt(std::string(kInputTypes) + ".1.1", 4).Int("3.5.1.1.4.1.9", 4); },
     [](TOLSEN_DEVICE_CONFIG &r) { r.paperFeedOption = 3, r.extraTrayKind = 0; }},
    {"model 93: object 46 read, media 6 kept, setting 9016 '4' stays off", 93,
     [](Profile &p) {
         // Paper size 3 becomes 6 as for model 164, but media 6 stays 6, whereas media 4 becomes
         // 107.
         p.Int("2.4.1.46.1.1", 5).TrayRow(1, 3, 3, 6).Text("3.4.1.1.4.1.9016.0", "4").Text("3.4.1.1.4.1.9017.0", "5");
     },
     [](TOLSEN_DEVICE_CONFIG &r) { r.object46Value = 5, r.paperSizeKind3 = 6, r.mediaKind3 = 6, r.column6Kind3 = 3; }},
    {"model 136: setting 9017 outside 4 to 7 leaves 9016 off", 136,
     [](Profile &p) { p.Text("3.4.1.1.4.1.9016.0", "1").Text("3.4.1.1.4.1.9017.0", "8"); },
     [](TOLSEN_DEVICE_CONFIG &) {}},
    {"model 2: offset catch tray gives 2, not 5; object 15 maps 7 to 5", 2,
     [](Profile &p) { p.StandardText(std::string(kOutputNames) + ".1.3", "OFFSET CATCH TRAY").Int("2.3.1.15.1.1", 7); },
     [](TOLSEN_DEVICE_CONFIG &r) { r.outputOption = 2, r.paperFeedOption = 5; }},
    {"saddle tray before a finisher is ignored; job separator ends the walk", 6,
     [](Profile &p) {
         // The job separator in row 2 gives output option 4 and ends the walk. Row 3's offset
         // catch tray, which gives 2 for model 2, is therefore never seen.
         p.StandardText(std::string(kOutputNames) + ".1.1", "SADDLE TRAY1")
             .StandardText(std::string(kOutputNames) + ".1.2", "JOB SEPARATOR UPPER")
             .StandardText(std::string(kOutputNames) + ".1.3", "OFFSET CATCH TRAY");
     },
     [](TOLSEN_DEVICE_CONFIG &r) { r.outputOption = 4; }},
    {"finisher 6 stops the walk; names are compared whole and case-sensitive", 6,
     [](Profile &p) {
         // Row 1's lowercase name matches nothing. Row 2's finisher, with object 9 answering 6,
         // gives 6 and stops the walk before row 3.
         p.StandardText(std::string(kOutputNames) + ".1.1", "offset catch tray")
             .StandardText(std::string(kOutputNames) + ".1.2", "FINISHER BIN1")
             .StandardText(std::string(kOutputNames) + ".1.3", "OFFSET CATCH TRAY")
             .Int("2.4.1.9.1.1", 6);
     },
     [](TOLSEN_DEVICE_CONFIG &r) { r.outputOption = 6; }},
    {"finisher 4 alone gives 2; table 20 other value gives 0", 6,
     [](Profile &p) {
         // A finisher name at row 9, with object 9 answering 4 and no other output names present,
         // gives 2.
         p.StandardText(std::string(kOutputNames) + ".1.9", "FINISHER BIN1")
             .Int("2.4.1.9.1.1", 4)
             .Int("3.20.1.1.6.1.1", 9);
     },
     [](TOLSEN_DEVICE_CONFIG &r) { r.outputOption = 2, r.table20Code = 0; }},
    {"user accounts off, 9236 not asked; object 52 other value clears both bits", 6,
     [](Profile &p) { p.Int("3.21.7.1.2.1.1", 4).Text("3.4.1.1.4.1.9236.0", "2").Int("2.4.1.52.1.1", 9); },
     [](TOLSEN_DEVICE_CONFIG &r) { r.securityFlags = 0xA5 & ~0x07; }},
    {"user accounts on with 9236 other than 2 clears bit 3; object 52 = 4", 6,
     [](Profile &p) { p.Int("3.21.7.1.2.1.1", 3).Text("3.4.1.1.4.1.9236.0", "3").Int("2.4.1.52.1.1", 4); },
     [](TOLSEN_DEVICE_CONFIG &r) { r.securityFlags = (0xA5 | 0x01 | 0x02) & ~0x04 & ~0x08; }},
    {"model code 2's numbers select the sub-model", 2, [](Profile &p) { p.Text("2.4.1.3.1.1", "LUMORA 8045"); },
     [](TOLSEN_DEVICE_CONFIG &r) { r.subModelCode = 1; }},
    {"a name outside the list gets the default", 164, [](Profile &p) { p.Text("2.4.1.3.1.1", "VARNAK Lumora 9999"); },
     [](TOLSEN_DEVICE_CONFIG &r) { r.subModelCode = 0; }},
};

TEST_F(ConfigTest, ModelCodeBranches)
{
    for (const BranchCase &branch : kBranches) {
        Profile profile;
        // The probe goes in first so every branch device answers it and the retrieval reads on; a
        // new simulated device is started for each case.
        profile.Probe();
        branch.device(profile);
        mfptest::DevSim device(profile.Text());
        TOLSEN_DEVICE_CONFIG record = CallerRecord(branch.model);
        EXPECT_EQ(RetrieveQuietly(record), 1) << branch.name;
        // CallerRecord fills every byte with 0xA5, so expectations built on it show which bits are
        // kept and which are cleared: 0xA5 & ~0x07 is 0xA0, and (0xA5 | 0x03) & ~0x0C is 0xA3.
        TOLSEN_DEVICE_CONFIG expected = ProbeOnlyRecord(branch.model);
        branch.expect(expected);
        EXPECT_TRUE(SameRecord(expected, record)) << branch.name;
    }
}

TEST_F(ConfigTest, MissingProbeClearsOnlyTheReachableFlag)
{
    // Only the probe object answers noSuchName; the rest of the full profile would answer, yet no
    // field beyond the reachable flag is written.
    mfptest::DevSim device(FullDevice().Text(), Private("3.7.1.1.2.1.1") + " error noSuchName\n");
    TOLSEN_DEVICE_CONFIG record = CallerRecord(15);
    SetLastError(0xDEAD);
    EXPECT_EQ(RetrieveQuietly(record), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
    TOLSEN_DEVICE_CONFIG expected = CallerRecord(15);
    expected.reachable = 0;
    EXPECT_TRUE(SameRecord(expected, record));
}

TEST_F(ConfigTest, PrinterWithoutRecordOrAddressFails)
{
    const struct {
        const char *printer;
        DWORD error;
    } cases[] = {{"Nowhere", ERROR_INVALID_PRINTER_NAME}, {"Lost", ERROR_HOST_UNREACHABLE}};
    // Lost exists but its port "IP_" carries no address, while Nowhere has no printer at all; the
    // two give different last errors.
    addresstest::AddLocalPrinter("Lost", "IP_");
    for (const auto &c : cases) {
        TOLSEN_DEVICE_CONFIG record = CallerRecord(15, c.printer);
        SetLastError(0xDEAD);
        EXPECT_EQ(RetrieveQuietly(record), 0) << c.printer;
        EXPECT_EQ(GetLastError(), c.error) << c.printer;
        TOLSEN_DEVICE_CONFIG expected = CallerRecord(15, c.printer);
        // Both fail before any device is asked, and the reachable flag is then 1, unlike the 0
        // left by an unanswered probe.
        expected.reachable = 1;
        EXPECT_TRUE(SameRecord(expected, record)) << c.printer;
    }
}

// The device answers the probe and the first few objects, then nothing: the record keeps what
// was read, the rest follows the rules for unanswered objects, and the call ends after one
// timeout instead of one per remaining object.
TEST_F(ConfigTest, DeviceThatStopsAnsweringKeepsWhatWasRead)
{
    // The directive lets the device answer a few requests, the probe among them, and then fall
    // silent.
    mfptest::DevSim device(FullDevice().Text(), "stop-after 3\n");
    TOLSEN_DEVICE_CONFIG record = CallerRecord(15);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RetrieveQuietly(record), 1);
    // Twenty seconds is the bound that tells a single timeout apart from one timeout per remaining
    // object.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    TOLSEN_DEVICE_CONFIG expected = ProbeOnlyRecord(15);
    // Of the full device's values, only the sub-model code and table 20's code arrive before the
    // silence.
    expected.subModelCode = 37;
    expected.table20Code = 2;
    EXPECT_TRUE(SameRecord(expected, record));
}

TEST_F(ConfigTest, NullRecordIsRefused)
{
    SetLastError(0xDEAD);
    // The printer name travels in the record, so without one the call fails with result 0 and a
    // parameter error.
    EXPECT_EQ(getConfigEx_(nullptr, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
}  // namespace devcfgtest
