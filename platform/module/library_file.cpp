/*
 * CheckLibraryFile opens the path through OpenRegularFileForReading, takes the size from fstat,
 * and has ElfHeadersWithinFile check the headers. All reads use pread at fixed offsets, so the
 * descriptor's position never matters. Only 64-bit ELF files are examined. Every bound is tested
 * through Within, which divides rather than multiplies, so a huge count cannot wrap around.
 */
#include "module/library_file.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "mfpwin/module.h"

namespace mfpwin {

namespace {

// Whether `count` items of `size` bytes from `offset` lie within a file of fileSize bytes.
bool Within(uint64_t offset, uint64_t count, uint64_t size, uint64_t fileSize)
{
    // Example: offset 64, three entries of 56 bytes, 200-byte file: (200 - 64) / 56 = 2, fewer
    // than 3, so false. A zero size passes once the offset is inside the file.
    if (offset > fileSize) return false;
    return size == 0 || count <= (fileSize - offset) / size;
}

bool ReadAt(int fd, uint64_t offset, void *buffer, size_t size)
{
    return pread(fd, buffer, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

// Whether every header the ELF file's header names, and every segment's bytes, lie within it.
bool ElfHeadersWithinFile(int fd, uint64_t fileSize)
{
    unsigned char ident[EI_NIDENT] = {};
    // A short read, the wrong magic or a 32-bit class returns true here.
    if (!ReadAt(fd, 0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0 ||
        ident[EI_CLASS] != ELFCLASS64)
        return true;  // no 64-bit ELF file: the loader rejects it without mapping anything
    Elf64_Ehdr header{};
    // A 64-bit ELF file shorter than its own header is refused.
    if (!ReadAt(fd, 0, &header, sizeof header)) return false;
    // The entry size must equal Elf64_Phdr, because the table is read below as an array of that
    // type.
    if (header.e_phnum != 0 && (header.e_phentsize != sizeof(Elf64_Phdr) ||
                                !Within(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), fileSize)))
        return false;
    // Section headers are only bounds-checked, with the header's own entry size; they are never
    // read.
    if (header.e_shoff != 0 && !Within(header.e_shoff, header.e_shnum, header.e_shentsize, fileSize)) return false;
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!segments.empty() && !ReadAt(fd, header.e_phoff, segments.data(), segments.size() * sizeof(Elf64_Phdr)))
        return false;
    for (const Elf64_Phdr &segment : segments)
        if (!Within(segment.p_offset, segment.p_filesz, 1, fileSize)) return false;
    return true;
}

}  // namespace

int OpenRegularFileForReading(const std::string &path)
{
    // O_NONBLOCK keeps open from waiting on a FIFO with no writer; fstat then refuses it.
    // O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

DWORD CheckLibraryFile(const std::string &path)
{
    const int fd = OpenRegularFileForReading(path);
    // Only "not a regular file" refuses here. Any other open failure passes, and the loader
    // reports the reason.
    if (fd < 0) return errno == EINVAL ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
    struct stat status {};
    const bool fits = fstat(fd, &status) == 0 && ElfHeadersWithinFile(fd, static_cast<uint64_t>(status.st_size));
    close(fd);
    return fits ? ERROR_SUCCESS : ERROR_BAD_EXE_FORMAT;
}

}  // namespace mfpwin
