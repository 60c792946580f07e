// The stand-in of the command interpreter, for "/c ren SOURCE NEWNAME" only: SOURCE is a Windows
// path on the current drive (the emulated root; "\" or "/" separated, a leading drive letter
// names the same root, names matched without case; as on Windows, ".." at the root stays at the
// root), NEWNAME a bare name in the same directory. Nothing outside the root is renamed, also not
// through a symbolic link. Exit codes: 0 renamed, 1 the file or the new name is wrong, 2 any
// other command.

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "install/standins/standin_record.h"
#include "common/ascii_case.h"

namespace {

namespace fs = std::filesystem;

fs::path RootDirectory()
{
    char windows[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryA(windows, sizeof windows);
    return length > 0 && length < sizeof windows ? fs::path(windows).parent_path() : fs::path();
}

// The existing entry of the directory whose name equals name without regard to case.
fs::path FindEntry(const fs::path &directory, const std::string &name)
{
    if (fs::exists(directory / name)) return directory / name;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(directory, error))
        if (mfpcommon::EqualsAsciiNoCase(entry.path().filename().string(), name)) return entry.path();
    return fs::path();
}

// Whether the directory, with its symbolic links resolved, lies inside the root.
bool InsideRoot(const fs::path &directory, const fs::path &root)
{
    std::error_code error;
    const fs::path resolved = fs::canonical(directory, error);
    if (error) return false;
    const fs::path canonicalRoot = fs::canonical(root, error);
    if (error) return false;
    return std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), resolved.begin(), resolved.end()).first ==
           canonicalRoot.end();
}

// The entry the Windows path names below the root, or an empty path when there is none.
fs::path Resolve(std::string windowsPath)
{
    if (windowsPath.size() >= 2 && windowsPath[1] == ':') windowsPath.erase(0, 2);
    const fs::path root = RootDirectory();
    if (root.empty()) return root;
    std::vector<std::string> names;  // the path below the root, "." and ".." taken out
    size_t start = 0;
    while (start <= windowsPath.size()) {
        const size_t end = windowsPath.find_first_of("\\/", start);
        const std::string name = windowsPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    fs::path at = root;
    for (const std::string &name : names) {
        at = FindEntry(at, name);
        if (at.empty()) return at;
    }
    return !names.empty() && InsideRoot(at.parent_path(), root) ? at : fs::path();
}

int Rename(const std::string &source, const std::string &newName)
{
    mfpstandin::Record("ren " + source + " " + newName);
    if (newName.find_first_of("\\/:") != std::string::npos) return 1;
    const fs::path file = Resolve(source);
    if (file.empty() || !fs::is_regular_file(file)) return 1;
    const fs::path target = file.parent_path() / newName;
    if (fs::exists(target)) return 1;
    std::error_code error;
    fs::rename(file, target, error);
    return error ? 1 : 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && mfpcommon::EqualsAsciiNoCase(argv[1], "/c") && mfpcommon::EqualsAsciiNoCase(argv[2], "ren"))
        return Rename(argv[3], argv[4]);
    return 2;
}
