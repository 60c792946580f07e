// MfpRegImportFileA and MfpRegExportFileA: .reg files in and out of the registry store.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/c_boundary.h"

#include "key_handles.h"
#include "key_names.h"
#include "mfpwin/regfile.h"
#include "reg_file_reader.h"
#include "reg_file_writer.h"
#include "store_error.h"
#include "common/bounded_copy.h"

using namespace mfpwin::registry;

namespace {

// Writes the message only when the caller passed an error buffer; with a null errorText the
// returned status is the only report.
void ReportError(const std::string &message, LPSTR errorText, DWORD errorTextSize)
{
    if (errorText != nullptr) mfpcommon::CopyTextBounded(errorText, errorTextSize, message);
}

// Puts the predefined root's own path components first, then the names parsed from the file, and
// sets base to the key they are resolved from; the success result of PredefinedRootPath is not
// consulted here.
std::vector<std::string> FullPath(HKEY root, const std::vector<std::string> &names, KeyId &base)
{
    std::vector<std::string> path;
    PredefinedRootPath(root, base, path);
    path.insert(path.end(), names.begin(), names.end());
    return path;
}

// One change inside the caller's transaction; throws when it fails.
void ApplyChange(Database &db, const RegFileChange &change, const std::string &where)
{
    KeyId base = 0;
    std::vector<std::string> names = FullPath(change.root, change.names, base);
    // CreatePath reports through created whether it made a key; nothing in the import reads it.
    bool created = false;
    switch (change.kind) {
    case RegFileChange::kCreateKey: CreatePath(db, base, names, "", created); break;
    case RegFileChange::kDeleteKey:
        // A key that is already missing is not an error: FindPath comes back empty and the delete
        // is skipped.
        if (auto key = FindPath(db, base, names)) {
            // The refusal message already starts with where, so ApplyChanges passes it on without
            // adding the line prefix a second time.
            if (IsPredefinedKey(db, *key))
                throw StoreError(ERROR_ACCESS_DENIED, where + "a root key cannot be deleted");
            DeleteTree(db, *key);
        }
        break;
    case RegFileChange::kSetValue:
        // CreatePath makes any missing keys along the path first, so a value can be set under a
        // key the store did not yet have.
        SetValue(db, CreatePath(db, base, names, "", created), change.valueName, change.type, change.data);
        break;
    case RegFileChange::kDeleteValue:
        // Both a missing key and a missing value are passed over quietly; DeleteValue's result is
        // ignored.
        if (auto key = FindPath(db, base, names)) DeleteValue(db, *key, change.valueName);
        break;
    }
}

// Applies the changes in order inside the caller's transaction; throws on the first that fails,
// naming its line.
void ApplyChanges(Database &db, const std::vector<RegFileChange> &changes)
{
    for (const RegFileChange &change : changes) {
        const std::string where = "line " + std::to_string(change.line) + ": ";
        try {
            ApplyChange(db, change, where);
        } catch (const StoreError &error) {
            // A message that already starts with this prefix is rethrown as is; any other
            // StoreError is rethrown with the prefix added and its status kept. Other exception
            // types are not caught here.
            if (std::string(error.what()).rfind(where, 0) == 0) throw;
            throw StoreError(error.Status(), where + error.what());
        }
    }
}

// The whole file, read only when it is a regular file of at most MFP_REGFILE_MAX_SIZE bytes.
// The open neither waits on a FIFO nor takes a terminal; the size is checked again while
// reading, for a file that grows meanwhile.
LSTATUS ReadRegularFile(const char *path, std::string &bytes, std::string &problem)
{
    // O_CLOEXEC keeps the descriptor from being inherited across exec by programs this process
    // starts.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        problem = std::string("cannot open ") + path + ": " + std::strerror(errno);
        // Only ENOENT and ENOTDIR count as not found; every other open failure, such as EACCES or
        // ELOOP, is reported as ERROR_ACCESS_DENIED.
        return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    }
    struct stat status {};
    LSTATUS result = ERROR_SUCCESS;
    if (fstat(fd, &status) != 0) {
        problem = std::string("cannot read ") + path + ": " + std::strerror(errno);
        result = ERROR_CANTREAD;
    } else if (S_ISDIR(status.st_mode)) {
        problem = std::string(path) + " is a directory, not a .reg file";
        result = ERROR_ACCESS_DENIED;
    } else if (!S_ISREG(status.st_mode)) {
        problem = std::string(path) + " is not a regular file (a device, FIFO or socket)";
        result = ERROR_ACCESS_DENIED;
    } else if (static_cast<unsigned long long>(status.st_size) > MFP_REGFILE_MAX_SIZE) {
        problem = std::string(path) + " is larger than " + std::to_string(MFP_REGFILE_MAX_SIZE / (1024 * 1024)) + " MB";
        result = ERROR_FILE_TOO_LARGE;
    }
    if (result == ERROR_SUCCESS) {
        // The buffer starts one byte past the size fstat reported, so a file that grew fills that
        // spare byte instead of being cut silently. For example, a 100-byte file reads into 101
        // bytes, and the next read returns 0 with have at 100.
        bytes.resize(static_cast<size_t>(status.st_size) + 1);
        size_t have = 0;
        while (true) {
            if (have == bytes.size()) {
                // A full buffer of MFP_REGFILE_MAX_SIZE + 1 bytes already proves the file is too
                // large, so the rest is not read. Smaller buffers double, capped at that size.
                if (bytes.size() > MFP_REGFILE_MAX_SIZE) break;
                bytes.resize(std::min<size_t>(bytes.size() * 2, MFP_REGFILE_MAX_SIZE + 1));
            }
            const ssize_t got = read(fd, bytes.data() + have, bytes.size() - have);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                problem = std::string("cannot read ") + path + ": " + std::strerror(errno);
                result = ERROR_CANTREAD;
                break;
            }
            if (got == 0) break;
            have += static_cast<size_t>(got);
        }
        // have can exceed the limit only by filling the final MFP_REGFILE_MAX_SIZE + 1 buffer,
        // which means the file grew past the limit while it was being read.
        if (result == ERROR_SUCCESS && have > MFP_REGFILE_MAX_SIZE) {
            problem =
                std::string(path) + " is larger than " + std::to_string(MFP_REGFILE_MAX_SIZE / (1024 * 1024)) + " MB";
            result = ERROR_FILE_TOO_LARGE;
        }
        bytes.resize(have);
    }
    close(fd);
    return result;
}

// Any handle other than the three named here maps to HKEY_CLASSES_ROOT; the export calls this only
// after PredefinedRootPath has accepted the handle.
std::string RootName(HKEY root)
{
    if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
    if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    if (root == HKEY_USERS) return "HKEY_USERS";
    return "HKEY_CLASSES_ROOT";
}

}  // namespace

MFPAPI LSTATUS MfpRegImportFileA(LPCSTR path, LPSTR errorText, DWORD errorTextSize)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        // The error text is cleared first, so a successful call leaves an empty string.
        if (errorText != nullptr && errorTextSize > 0) errorText[0] = '\0';
        if (path == nullptr) return ERROR_INVALID_PARAMETER;
        std::string bytes;
        std::string problem;
        if (LSTATUS status = ReadRegularFile(path, bytes, problem); status != ERROR_SUCCESS) {
            ReportError(problem, errorText, errorTextSize);
            return status;
        }
        // The whole file is parsed before the store is touched, so a syntax error returns
        // ERROR_BAD_FORMAT without changing anything.
        RegFileParse parse = ParseRegFile(bytes);
        if (!parse.ok) {
            ReportError(parse.error, errorText, errorTextSize);
            return ERROR_BAD_FORMAT;
        }
        std::string failure;
        // All changes run inside one write transaction, and Commit is reached only when every
        // change applied. This inner boundary turns the thrown error into a status, while failure
        // keeps its text for the caller.
        LSTATUS status = mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
            try {
                Database &db = CurrentDatabase();
                WriteTransaction transaction(db);
                ApplyChanges(db, parse.changes);
                transaction.Commit();
                return ERROR_SUCCESS;
            } catch (const StoreError &error) {
                failure = error.what();
                // Rethrowing lets the boundary map the StoreError to its own status. failure stays
                // empty when the status came from something else, which is why a generic message
                // is used below.
                throw;
            }
        });
        if (status != ERROR_SUCCESS)
            ReportError(failure.empty() ? "the registry could not be written" : failure, errorText, errorTextSize);
        return status;
    });
}

MFPAPI LSTATUS MfpRegExportFileA(HKEY rootKey, LPCSTR subKey, LPCSTR path, DWORD format)
{
    return mfpcommon::CallAtBoundaryForStatus([&]() -> LSTATUS {
        // Format values above MFP_REGFILE_REGEDIT4 are refused before any lookup.
        if (path == nullptr || format > MFP_REGFILE_REGEDIT4) return ERROR_INVALID_PARAMETER;
        KeyId base = 0;
        std::vector<std::string> rootNames;
        if (!PredefinedRootPath(rootKey, base, rootNames)) return ERROR_INVALID_HANDLE;
        std::vector<std::string> names;
        // A null or empty subKey exports the whole root. One leading backslash is dropped, so
        // "\Software\X" splits the same as "Software\X".
        if (subKey != nullptr && *subKey != '\0') {
            LSTATUS split = SplitKeyPath(subKey[0] == '\\' ? subKey + 1 : subKey, names);
            if (split != ERROR_SUCCESS) return split;
        }
        Database &db = CurrentDatabase();
        std::string content;
        {
            // The key lookups and WriteRegFile share one read transaction. The block ends it
            // before the file is opened, so the disk write happens outside it.
            ReadTransaction snapshot(db);
            std::vector<std::string> full = rootNames;
            full.insert(full.end(), names.begin(), names.end());
            KeyId key = base;
            std::string keyPath = RootName(rootKey);
            // The walk also steps through the root's own components, but only names after them are
            // added to keyPath, because RootName already spells the root.
            for (size_t i = 0; i < full.size(); ++i) {
                auto next = FindSubkey(db, key, full[i]);
                // A missing key returns before the output file is opened, so no file is created or
                // truncated.
                if (!next) return ERROR_FILE_NOT_FOUND;
                key = *next;
                // The path is spelled as the keys are stored, not as the caller typed it.
                if (i >= rootNames.size()) keyPath.append("\\").append(KeyName(db, key));
            }
            content = WriteRegFile(db, key, keyPath, format);
        }
        // Failure to open or write shows up as the stream's failed state, which becomes
        // ERROR_CANTWRITE; the file may already be truncated by then.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        return out ? ERROR_SUCCESS : ERROR_CANTWRITE;
    });
}
