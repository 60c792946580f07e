/*
 * Builds registry import text in memory and imports it through an anonymous memory file. Key and
 * DeleteKey start sections, and Text and Dword add values to the section started last.
 */
#include "reg_text.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

#include "mfpwin.h"

namespace mfpcups {

namespace {

// Escapes backslashes and quotes: a\b"c becomes "a\\b\"c".
std::string Quoted(const std::string &text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

void RegText::Key(const std::string &path) { body_ += "\n[HKEY_LOCAL_MACHINE\\" + path + "]\n"; }

void RegText::DeleteKey(const std::string &path) { body_ += "\n[-HKEY_LOCAL_MACHINE\\" + path + "]\n"; }

void RegText::Text(const std::string &name, const std::string &value)
{
    body_ += Quoted(name) + "=" + Quoted(value) + "\n";
}

void RegText::Dword(const std::string &name, unsigned long value)
{
    char number[16];
    // The value is masked to 32 bits and padded to eight hex digits, so 515 becomes 00000203.
    std::snprintf(number, sizeof number, "%08lx", value & 0xFFFFFFFFul);
    body_ += Quoted(name) + "=dword:" + number + "\n";
}

bool RegText::Import(std::string &problem) const
{
    // The text never touches the disk: the registry reads it from an anonymous memory file.
    const int fd = memfd_create("mfp-cups-sync", MFD_CLOEXEC);
    if (fd < 0) {
        problem = "cannot make a memory file for the registry text";
        return false;
    }
    const std::string text = "Windows Registry Editor Version 5.00\n" + body_;
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        // A failed or zero write ends the loop, and the short count then becomes ERROR_WRITE_FAULT
        // with no import.
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    char error[512] = {};
    // The importer opens the memory file by its /proc path, so fd stays open until the import has
    // returned.
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const LSTATUS status =
        written == text.size() ? MfpRegImportFileA(path.c_str(), error, sizeof error) : ERROR_WRITE_FAULT;
    close(fd);
    if (status != ERROR_SUCCESS) {
        problem = "the registry refused the printers and ports (error " + std::to_string(status) + ")" +
                  (*error ? std::string(": ") + error : "");
        return false;
    }
    return true;
}

}  // namespace mfpcups
