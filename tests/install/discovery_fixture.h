// A fresh emulated root whose system directory holds the stand-in discovery components, regsvr32
// and the command interpreter, with the stand-ins' record at hand.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mfpwin.h"
#include "temp_root.h"

namespace installtest {

// The stand-ins as the system and the driver ship them: build file, installed name.
struct StandIn {
    const char *buildFile;
    const char *installedName;
};
inline const StandIn kComponents[] = {
    {"lib/QV1Disc.dll", "QV1Disc.dll"}, {"lib/qv1mi.dll", "qv1mi.dll"}, {"bin/QV1MISvr", "QV1MISvr"}};
inline const StandIn kSystemPrograms[] = {{"bin/regsvr32", "regsvr32"}, {"bin/cmd", "cmd"}};

class DiscoveryTest : public ::testing::Test {
protected:
    DiscoveryTest();
    ~DiscoveryTest() override;

    std::filesystem::path SystemDirectory() const;
    // Copies the stand-ins into the directory.
    static void Install(const std::filesystem::path &directory, const StandIn *first, const StandIn *last);
    // The stand-ins' record, line by line, and emptied.
    std::vector<std::string> TakeRecord();
    // A local printer "Office" whose driver has the version and dependent files.
    static void AddPrinter(DWORD driverVersion, const std::vector<std::string> &dependentFiles = {});
    // Stops every discovery server the test started (they end by themselves after a short while).
    void StopServers();

    mfptest::TempRoot root_;
};

// The record's lines that are no server start ("-Embedding"): what was registered.
std::vector<std::string> Registrations(const std::vector<std::string> &record);

}  // namespace installtest
