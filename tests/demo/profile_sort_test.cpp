// snmprec_sort turns a configured profile into one that agents can walk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "demo_profile.h"
#include "tests/support/temp_root.h"

namespace {

// Each test gets its own TempRoot, and the tool's input and output files live in it.
class SortScript : public ::testing::Test {
protected:
    mfptest::TempRoot dir;

    std::filesystem::path Input() const { return dir.Path() / "in.snmprec"; }
    std::filesystem::path Output() const { return dir.Path() / "out.snmprec"; }

    // Runs the sort tool on the text; its exit status.
    int Sort(const std::string &text) const
    {
        // The temporary stream is flushed and closed at the end of this statement, before the tool
        // reads the file.
        std::ofstream(Input()) << text;
        // Paths are single-quoted for the shell, and all output is discarded, so only the exit
        // status counts.
        std::string command = "'" + (mfptest::BuildDir() / "bin" / "snmprec_sort").string() + "' '" + Input().string() +
                              "' '" + Output().string() + "' >/dev/null 2>&1";
        // std::system returns an encoded wait status; tests only compare it with 0.
        return std::system(command.c_str());
    }

    std::string SortedText() const
    {
        std::string text;
        for (const auto &line : demotest::ReadLines(Output())) text += line + "\n";
        return text;
    }
};

}  // namespace

TEST_F(SortScript, OrdersBySubIdentifierValueAndKeepsValuesIntact)
{
    ASSERT_EQ(Sort("# heading\n"
                   "1.3.6.1.10|4|ten; with [brackets]\n"
                   "\n"
                   "1.3.6.1.9|4|a.b.c\n"
                   "1.3.6.1.10.1|2|-1\n"
                   "1.3.6.1.2|4x|00ff\n"
                   "1.3.6.2|4|C:\\path\n"),
              0);
    // The comment and blank lines are gone, and 2 sorts before 9 before 10, where plain text order
    // would put 10 first. 1.3.6.1.10 comes before its own child 1.3.6.1.10.1, and the values keep
    // their ;, [], dots and backslash.
    EXPECT_EQ(SortedText(), "1.3.6.1.2|4x|00ff\n"
                            "1.3.6.1.9|4|a.b.c\n"
                            "1.3.6.1.10|4|ten; with [brackets]\n"
                            "1.3.6.1.10.1|2|-1\n"
                            "1.3.6.2|4|C:\\path\n");
}

TEST_F(SortScript, RefusesBrokenInput)
{
    const char *const cases[] = {
        "1.3.6.1|2|1\n1.3.6.1|2|2\n",  // the same object twice
        "1.3.6.1 2 1\n",               // no separators
        "1.3.x.1|2|1\n",               // not a numeric object identifier
        "|2|1\n",                      // no object identifier
        "1.3.6.1.99999999999|2|1\n",   // sub-identifier beyond 32 bits
        "1.3.6.1|2|twelve\n",          // a value that is not of its type
        "1.3.6.1|99|1\n",              // an unknown type
    };
    // Each case is sorted alone and must give a nonzero status.
    for (const char *text : cases) EXPECT_NE(Sort(text), 0) << text;
}

TEST_F(SortScript, SortsTheDemoTemplateForAnyMakerPrefix)
{
    const std::string prefix = "1.3.6.1.4.1.7";
    std::string text;
    int records = 0;
    for (auto line : demotest::ReadLines(demotest::SourceTree() / "demo" / "device.snmprec.in")) {
        // Replaces every occurrence of the 16-character placeholder, not just the first.
        for (std::size_t at; (at = line.find("@MFP_VENDOR_OID@")) != std::string::npos;) line.replace(at, 16, prefix);
        // Comment and blank lines are not records, so the count is what the output must hold: the
        // sort may neither drop nor add a record.
        if (!line.empty() && line[0] != '#') ++records;
        text += line + "\n";
    }
    ASSERT_EQ(Sort(text), 0);

    std::vector<devsim::ProfileRecord> sorted;
    std::string error;
    ASSERT_TRUE(devsim::ReadProfileRecords(Output().string(), sorted, error)) << error;
    ASSERT_EQ(static_cast<int>(sorted.size()), records);
    // Strictly increasing order also shows that no identifier appears twice.
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_LT(sorted[i - 1].oid, sorted[i].oid) << sorted[i].line;
}
