// Tolsen's configuration retrieval against a simulated device: a printer "Office" on a standard
// TCP/IP port at 127.0.0.1 in a fresh emulated root, libtolsen.so loaded as the driver loads it,
// a record as a caller passes it, and a builder for the device's profile.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "mirvale_library.h"
#include "temp_root.h"
#include "tolsen.h"
#include "tools/mfpctl/record_fields.h"

namespace devcfgtest {

// Lines of a device profile; private objects are named relative to "<prefix>.2.3.50.1".
class Profile {
public:
    Profile &Int(const std::string &suffix, long value);
    Profile &Text(const std::string &suffix, const std::string &text);
    // A standard object named in full.
    Profile &StandardInt(const std::string &oid, long value);
    Profile &StandardText(const std::string &oid, const std::string &text);
    // One row n of the device's tray table (column 6 left out when column6 < 0).
    Profile &TrayRow(int row, long kind, long paperSize, long media, long column6 = -1);
    // sysObjectID naming the maker's device family "<prefix>.<family>".
    Profile &Family(const std::string &family);
    // The probe object every retrieval asks first.
    Profile &Probe();
    const std::string &Text() const { return text_; }

private:
    std::string text_;
};

// Object identifier of a private object "<prefix>.2.3.50.1.<suffix>".
std::string Private(const std::string &suffix);

// A record as a caller passes it: every byte 0xA5 (so untouched fields show), the printer name,
// the model code, and paper-feed code 7.
TOLSEN_DEVICE_CONFIG CallerRecord(int modelCode, const std::string &printer = "Office");

// The caller's record after a retrieval from a device that answers the probe and nothing else,
// for a user whose locale gives the paper-size default localePaper.
TOLSEN_DEVICE_CONFIG ProbeOnlyRecord(int modelCode, int32_t localePaper = 0);

// A device of model code 15 (family 2.3.16) with every option installed, and the record a retrieval from it
// gives for a caller's record of model code 15 (user locale en_US).
Profile FullDevice();
TOLSEN_DEVICE_CONFIG FullDeviceRecord();

// Whole-record comparison with every differing field named.
::testing::AssertionResult SameRecord(const TOLSEN_DEVICE_CONFIG &expected, const TOLSEN_DEVICE_CONFIG &actual);

using ConfigExEntry = int (*)(TOLSEN_DEVICE_CONFIG *, HANDLE, int, int *, char *);
using ConfigEntry = int (*)(TOLSEN_DEVICE_CONFIG *, HANDLE);

class ConfigTest : public ::testing::Test {
protected:
    ConfigTest();
    ~ConfigTest() override;

    // GetQX4DeviceCfgEx without a window.
    int RetrieveQuietly(TOLSEN_DEVICE_CONFIG &record, int *latch = nullptr);

    mfptest::TempRoot root_;
    libstest::LoadedLibrary tolsen_{"libtolsen.so"};
    ConfigExEntry getConfigEx_ = tolsen_.Find<ConfigExEntry>("GetQX4DeviceCfgEx");
    ConfigEntry getConfig_ = tolsen_.Find<ConfigEntry>("GetQX4DeviceCfg");
};

}  // namespace devcfgtest
