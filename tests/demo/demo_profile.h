// The built demonstration profile, read with devsim's own profile reader.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "profile.h"

namespace demotest {

// The source tree this test was built from (docs and template live there).
std::filesystem::path SourceTree();

std::filesystem::path DemoProfilePath();

// Every record of the built profile; a profile devsim would refuse fails the calling test.
std::vector<devsim::ProfileRecord> LoadDemoProfile();

// Every line of a text file, without line ends.
std::vector<std::string> ReadLines(const std::filesystem::path &path);

}  // namespace demotest
