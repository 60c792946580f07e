// docs/demo-device.md lists every object of the demonstration profile, with its type.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "common/build_config.h"
#include "demo_profile.h"
#include "tests/support/temp_root.h"

namespace {

// Object identifier -> type, from the table rows whose first cell is an object identifier in
// backquotes; "VNDR" stands for the configured prefix.
std::map<std::string, std::string> DocumentedObjects()
{
    // Matches a table row whose first cell is a backquoted dotted identifier, which may start with
    // VNDR, and whose second cell is a type code of digits and x, such as 4x. Group 1 is the
    // identifier and group 2 the type; rows of any other shape are skipped.
    static const std::regex row(R"(^\| `((?:VNDR|[0-9]+)(?:\.[0-9]+)*)` \| ([0-9x]+) \|)");
    std::map<std::string, std::string> objects;
    for (const auto &line : demotest::ReadLines(demotest::SourceTree() / "docs" / "demo-device.md")) {
        std::smatch match;
        if (!std::regex_search(line, match, row)) continue;
        std::string oid = match[1];
        // The prefix swap makes keys comparable with the profile's numeric identifiers: VNDR.2.3
        // becomes the configured prefix followed by .2.3.
        if (oid.starts_with("VNDR")) oid = MFP_VENDOR_OID + oid.substr(4);
        // A duplicate keeps its first type and fails the test, naming the identifier as it was
        // written.
        EXPECT_TRUE(objects.emplace(oid, match[2]).second) << "listed twice: " << match[1];
    }
    return objects;
}

std::map<std::string, std::string> ServedObjects()
{
    std::map<std::string, std::string> objects;
    // emplace keeps the first record of a repeated identifier.
    for (const auto &record : demotest::LoadDemoProfile()) objects.emplace(record.oidText, record.type);
    return objects;
}

}  // namespace

TEST(DemoProfileDocs, EveryDocumentedObjectIsServedWithItsType)
{
    auto documented = DocumentedObjects();
    // Without this check, a table that no longer matches the pattern would leave the map empty and
    // the loop would pass with nothing checked.
    ASSERT_FALSE(documented.empty()) << "no object table found in docs/demo-device.md";
    auto served = ServedObjects();
    for (const auto &[oid, type] : documented) {
        auto found = served.find(oid);
        if (found == served.end())
            ADD_FAILURE() << "documented but not in the profile: " << oid;
        else
            EXPECT_EQ(found->second, type) << oid;
    }
}

TEST(DemoProfileDocs, EveryServedObjectIsDocumented)
{
    auto documented = DocumentedObjects();
    // Only presence is checked here; the test above compares the types.
    for (const auto &[oid, type] : ServedObjects())
        EXPECT_TRUE(documented.contains(oid)) << "in the profile but not documented: " << oid;
}
