// Access tokens of processes: OpenProcessToken and GetTokenInformation (class TokenUser).
// The token user of a process is the identifier of the POSIX user who owns /proc/<pid>.
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "kernel/kernel_object.h"
#include "kernel/process_object.h"
#include "mfpwin/kernel.h"
#include "mfpwin/security.h"
#include "user_sid.h"
#include "common/c_boundary.h"

namespace {

// Kernel object behind a token handle. It remembers the POSIX user id of the process owner and the
// access mask requested at open, and it cannot be waited on.
class TokenObject : public mfpwin::KernelObject {
public:
    TokenObject(uint32_t uid, DWORD access) : uid_(uid), access_(access) {}
    bool Waitable() const override { return false; }
    bool WaitUntil(const mfpwin::Deadline &) override { return false; }
    uint32_t Uid() const { return uid_; }
    // Every requested bit must be among the granted bits. For example, a granted 0x8 passes a
    // request of 0x8 but fails a request of 0x9.
    bool Allows(DWORD access) const { return (access_ & access) == access; }

private:
    uint32_t uid_;
    DWORD access_;
};

// The process a handle stands for, including the current-process pseudo handle; 0 when none.
pid_t ProcessIdOf(HANDLE process)
{
    // The pseudo handle maps to this process's own id. Any other handle must name a process object
    // in the handle table.
    if (process == GetCurrentProcess()) return getpid();
    auto object = mfpwin::LookupHandleAs<mfpwin::ProcessObject>(process);
    return object ? object->Pid() : 0;
}

}  // namespace

MFPAPI BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, PHANDLE token)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (!token) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        pid_t pid = ProcessIdOf(process);
        if (pid == 0) return FALSE;
        struct stat status {};
        // The owner of the /proc/<pid> directory is taken as the process's user. A process that no
        // longer exists fails stat and gives access denied. The requested access is stored exactly
        // as asked.
        if (stat(("/proc/" + std::to_string(pid)).c_str(), &status) != 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        *token =
            mfpwin::InsertHandle(std::make_shared<TokenObject>(static_cast<uint32_t>(status.st_uid), desiredAccess));
        return TRUE;
    });
}

MFPAPI BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass, LPVOID information,
                                DWORD informationLength, PDWORD returnLength)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        auto object = mfpwin::LookupHandleAs<TokenObject>(token);
        if (!object) return FALSE;
        // Only tokens opened with TOKEN_QUERY may be read.
        if (!object->Allows(TOKEN_QUERY)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (informationClass != TokenUser || !returnLength) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }

        const mfpwin::UserSid user = mfpwin::SidOfPosixUser(object->Uid());
        // Same layout as GetLengthSid: an 8-byte header plus four bytes per sub-authority.
        const DWORD sidLength = static_cast<DWORD>(8 + sizeof(DWORD) * user.subAuthorities.size());
        // The identifier is stored right after the record. For example, 5 sub-authorities need
        // sizeof(TOKEN_USER) + 8 + 20 bytes.
        const DWORD needed = static_cast<DWORD>(sizeof(TOKEN_USER)) + sidLength;
        *returnLength = needed;
        // The needed size is stored before this check, so a first call with no buffer learns how
        // much to allocate.
        if (!information || informationLength < needed) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }

        // The identifier follows the record, which points at it.
        BYTE *sid = static_cast<BYTE *>(information) + sizeof(TOKEN_USER);
        // Writes the binary layout by hand: revision, count, six authority bytes from offset 2,
        // then the sub-authorities from offset 8 in host byte order.
        sid[0] = SID_REVISION;
        sid[1] = static_cast<BYTE>(user.subAuthorities.size());
        std::memcpy(sid + 2, user.authority, sizeof user.authority);
        for (size_t i = 0; i < user.subAuthorities.size(); ++i) {
            DWORD value = user.subAuthorities[i];
            std::memcpy(sid + 8 + sizeof(DWORD) * i, &value, sizeof value);
        }
        // The record is built on the stack and copied in with memcpy, which assumes no alignment
        // of the caller's buffer. Its Sid points into that same buffer, so it stays valid only as
        // long as the buffer does.
        TOKEN_USER record{};
        record.User.Sid = sid;
        record.User.Attributes = 0;
        std::memcpy(information, &record, sizeof record);
        return TRUE;
    });
}
