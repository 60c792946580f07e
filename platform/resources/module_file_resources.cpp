/*
 * Finds and copies one named section out of a module file without loading it. ReadSection checks
 * for a 64-bit little-endian ELF header, reads the section header table and the section-name
 * table, then returns the bytes of the first matching section that is not NOBITS. Every read goes
 * through ReadAt, bounded by the size fstat reported. ReadModuleFileResources turns an open
 * failure into NotFound or NotAFile and closes the file after reading.
 */
#include "resources/module_file_resources.h"

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "module/library_file.h"

namespace mfpwin {
namespace {

constexpr std::string_view kSectionName = "mfp_resources";

bool ReadAt(int file, uint64_t offset, void *buffer, uint64_t size, uint64_t fileSize)
{
    // Bounds the range by the file size before reading, in a form where offset + size cannot wrap.
    if (offset > fileSize || size > fileSize - offset) return false;
    auto *bytes = static_cast<char *>(buffer);
    for (uint64_t done = 0; done < size;) {
        const ssize_t got = pread(file, bytes + done, size - done, static_cast<off_t>(offset + done));
        // Interrupted reads retry; a zero-byte read means the file ended early and fails.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<uint64_t>(got);
    }
    return true;
}

// The section's bytes from the open file.
std::optional<std::vector<uint8_t>> ReadSection(int file, ModuleFileError &error)
{
    // Starts as NoResources so every early return reports it; only success clears it.
    error = ModuleFileError::NoResources;
    struct stat status {};
    if (fstat(file, &status) != 0) return std::nullopt;
    const auto fileSize = static_cast<uint64_t>(status.st_size);
    Elf64_Ehdr header{};
    if (!ReadAt(file, 0, &header, sizeof header, fileSize) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum) {
        return std::nullopt;
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadAt(file, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr), fileSize)) {
        return std::nullopt;
    }
    const Elf64_Shdr &names = sections[header.e_shstrndx];
    // Declared sizes larger than the file are refused before a buffer of that size is allocated.
    if (names.sh_size > fileSize) return std::nullopt;
    std::string nameTable(names.sh_size, '\0');
    if (!ReadAt(file, names.sh_offset, nameTable.data(), names.sh_size, fileSize)) return std::nullopt;
    for (const Elf64_Shdr &section : sections) {
        if (section.sh_name >= nameTable.size() || section.sh_type == SHT_NOBITS) continue;
        // The name runs to its terminator; std::string keeps one after its last byte, so a name at
        // the table's end stops there.
        std::string_view name(nameTable.c_str() + section.sh_name);
        if (name != kSectionName) continue;
        if (section.sh_size > fileSize) return std::nullopt;
        std::vector<uint8_t> bytes(section.sh_size);
        if (!ReadAt(file, section.sh_offset, bytes.data(), bytes.size(), fileSize)) return std::nullopt;
        error = ModuleFileError::None;
        return bytes;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadModuleFileResources(const std::string &path, ModuleFileError &error)
{
    const int file = OpenRegularFileForReading(path);
    if (file < 0) {
        error = errno == EINVAL ? ModuleFileError::NotAFile : ModuleFileError::NotFound;
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = ReadSection(file, error);
    close(file);
    return bytes;
}

}  // namespace mfpwin
