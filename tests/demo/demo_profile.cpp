/*
 * Helpers shared by the demo tests: they locate the source tree and the built profile under the
 * build directory, load every profile record through devsim's reader, and split a text file into
 * lines.
 */
#include "demo_profile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_root.h"

namespace demotest {

std::filesystem::path SourceTree() { return MFP_DEMO_SOURCE_DIR; }

std::filesystem::path DemoProfilePath() { return mfptest::BuildDir() / "demo" / "device.snmprec"; }

std::vector<devsim::ProfileRecord> LoadDemoProfile()
{
    std::vector<devsim::ProfileRecord> records;
    std::string error;
    // A profile the reader rejects fails the calling test without stopping it, and the vector is
    // still returned to the caller.
    if (!devsim::ReadProfileRecords(DemoProfilePath().string(), records, error)) ADD_FAILURE() << error;
    return records;
}

std::vector<std::string> ReadLines(const std::filesystem::path &path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    // getline drops each line end; a file that cannot be opened gives an empty vector.
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

}  // namespace demotest
