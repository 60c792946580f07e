// GetSubmissionID through libtolsen.so under its decorated name: the UUID text, buffers shorter
// than the ID, and IDs that differ across 64 processes started at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "mirvale_library.h"
#include "temp_root.h"

using namespace libstest;

namespace {

using SubmissionIdExport = int (*)(char *, int);

// Lowercase hexadecimal in 8-4-4-4-12 groups, 36 characters in all.
const std::regex kUuidText("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");

class SubmissionIdTest : public ::testing::Test {
protected:
    mfptest::TempRoot root_;
    LoadedLibrary tolsen_{"libtolsen.so"};
    SubmissionIdExport getId_ = tolsen_.Find<SubmissionIdExport>("_Z15GetSubmissionIDPci");
};

TEST_F(SubmissionIdTest, TextOfANewUuidCutToTheBuffer)
{
    char whole[40];
    std::memset(whole, 'x', sizeof whole);
    // A size of 37 fits 36 characters plus the terminator. whole[37] keeps its 'x', so nothing
    // beyond the size is written.
    ASSERT_EQ(getId_(whole, 37), 1);
    EXPECT_TRUE(std::regex_match(whole, kUuidText)) << whole;
    EXPECT_EQ(whole[37], 'x');

    const struct {
        int size;
        size_t length;
    } cases[] = {{10, 9}, {36, 35}, {37, 36}, {64, 36}, {1, 0}};
    for (const auto &c : cases) {
        // Four extra 'x' bytes after the stated size detect any write past it.
        std::vector<char> buffer(static_cast<size_t>(c.size) + 4, 'x');
        ASSERT_EQ(getId_(buffer.data(), c.size), 1) << c.size;
        EXPECT_EQ(strnlen(buffer.data(), buffer.size()), c.length) << c.size;
        // The rest of the buffer is zero; nothing after it is touched.
        for (int i = static_cast<int>(c.length); i < c.size; ++i) EXPECT_EQ(buffer[i], '\0') << c.size;
        EXPECT_EQ(std::string(buffer.end() - 4, buffer.end()), "xxxx") << c.size;
    }
    char untouched[] = "keep";
    // A size of 0 writes nothing, yet the call still returns 1.
    EXPECT_EQ(getId_(untouched, 0), 1);
    EXPECT_STREQ(untouched, "keep");
}

TEST_F(SubmissionIdTest, UniqueAcross64Processes)
{
    constexpr int kProcesses = 64;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            char id[37] = {};
            // Each forked child gets its own ID and reports it, or "failed", as one line on the
            // shared pipe.
            const int ok = getId_(id, sizeof id);
            char line[40] = {};
            std::snprintf(line, sizeof line, "%s\n", ok == 1 ? id : "failed");
            (void)!write(fds[1], line, std::strlen(line));
            _exit(0);
        }
        children.push_back(pid);
    }
    // The parent closes its write end, so read returns 0 once every child has exited.
    close(fds[1]);
    std::string all;
    char chunk[512];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) all.append(chunk, static_cast<size_t>(n));
    close(fds[0]);
    for (pid_t pid : children) waitpid(pid, nullptr, 0);

    std::set<std::string> ids;
    size_t start = 0;
    int lines = 0;
    for (size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
        const std::string id = all.substr(start, end - start);
        EXPECT_TRUE(std::regex_match(id, kUuidText)) << id;
        ids.insert(id);
    }
    EXPECT_EQ(lines, kProcesses);
    // 64 well-formed lines with 64 distinct values means that no two processes got the same ID.
    EXPECT_EQ(ids.size(), static_cast<size_t>(kProcesses));
}

}  // namespace
