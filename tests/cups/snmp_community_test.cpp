// The community CUPS' snmp.conf gives its SNMP backends, as the sync reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "snmp_community.h"
#include "temp_root.h"

namespace {

// Checks which community the sync reads from snmp.conf for each file content, and the "public"
// default.
TEST(CupsSnmpCommunity, TheFirstCommunityLineOfTheServersConfigurationDirectory)
{
    const mfptest::TempRoot dir;
    // Points the reader at the temporary directory. The final 1 overwrites any value already set.
    setenv("CUPS_SERVERROOT", dir.Path().c_str(), 1);
    const struct {
        const char *file;  // null: no snmp.conf
        const char *community;
    } cases[] = {
        {nullptr, "public"},
        {"Address @LOCAL\nCommunity campus\nCommunity second\n", "campus"},
        {"# Community commented\ncommunity lower  \r\n", "lower"},
        {"Community two words\n", "two words"},
        {"Community\n", "public"},
        {"Community bell\x07\n", "public"},
        {"DebugLevel 2\n", "public"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(none)");
        // Removes the previous case's file, so the nullptr case really has no snmp.conf.
        std::filesystem::remove(dir.Path() / "snmp.conf");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read.
        if (c.file) std::ofstream(dir.Path() / "snmp.conf") << c.file;
        EXPECT_EQ(mfpcups::CupsSnmpCommunity(), c.community);
    }
    // Unset so that later tests in the same process use the real server root.
    unsetenv("CUPS_SERVERROOT");
}

}  // namespace
