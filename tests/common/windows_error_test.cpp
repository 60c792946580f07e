#include "common/windows_error.h"

#include <gtest/gtest.h>

namespace {

// The errnos whose code differed between the file calls, the process start and the box file
// before they shared the table, with the code each now gives.
TEST(WindowsErrorFromErrno, EachErrnoHasOneCode)
{
    const struct {
        int error;
        DWORD code;
    } cases[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND},  {ENOTDIR, ERROR_PATH_NOT_FOUND},   {EEXIST, ERROR_FILE_EXISTS},
        {EACCES, ERROR_ACCESS_DENIED},   {EPERM, ERROR_ACCESS_DENIED},      {EISDIR, ERROR_ACCESS_DENIED},
        {EROFS, ERROR_ACCESS_DENIED},    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY}, {EAGAIN, ERROR_NOT_ENOUGH_MEMORY},
        {ENOEXEC, ERROR_BAD_EXE_FORMAT},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(mfpcommon::WindowsErrorFromErrno(c.error), c.code) << "errno " << c.error;
        EXPECT_EQ(mfpcommon::WindowsErrorFromErrno(c.error, ERROR_CANTWRITE), c.code) << "errno " << c.error;
    }
}

TEST(WindowsErrorFromErrno, AnErrnoWithoutCounterpartGivesTheCallersCode)
{
    for (int error : {EIO, ENOSPC, EXDEV, 0}) {
        EXPECT_EQ(mfpcommon::WindowsErrorFromErrno(error), static_cast<DWORD>(ERROR_INVALID_FUNCTION)) << error;
        EXPECT_EQ(mfpcommon::WindowsErrorFromErrno(error, ERROR_CANTWRITE), static_cast<DWORD>(ERROR_CANTWRITE))
            << error;
    }
}

}  // namespace
