// Resource sections: a module file's resource section (found in its ELF headers) and the
// resource stream it holds, then every entry by its type: dialog templates, version blocks,
// bitmaps and icons. The first byte chooses whether the rest is a whole module file or a
// resource stream; every reader also takes the rest as its own format directly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <span>
#include <string>
#include <unistd.h>

#include "resources/image_decoder.h"
#include "resources/module_file_resources.h"
#include "resources/resource_file.h"
#include "resources/version_block.h"
#include "user/dialog_template.h"

namespace {

constexpr uint16_t kBitmap = 2, kIcon = 3, kDialog = 5, kVersion = 16;

void ReadAsEveryFormat(std::span<const uint8_t> bytes)
{
    (void)mfpwin::DecodeBitmap(bytes);
    (void)mfpwin::DecodeIcon(bytes);
    (void)mfpwin::user::ParseDialogTemplate(bytes.data(), bytes.size());
    if (auto version = mfpwin::ParseVersionBlock(bytes)) {
        std::vector<const mfpwin::VersionNode *> texts;
        mfpwin::CollectTextNodes(*version, texts);
        (void)mfpwin::FindVersionNode(*version, "\\StringFileInfo\\041504E2\\FileVersion");
    }
}

void ReadStream(std::span<const uint8_t> stream)
{
    const auto entries = mfpwin::ParseResourceFile(stream);
    if (!entries) return;
    for (const mfpwin::ResourceEntry &entry : *entries) {
        // Every entry lies inside the stream it came from.
        if (entry.data.data() < stream.data() || entry.data.data() + entry.data.size() > stream.data() + stream.size())
            std::abort();
        if (!entry.type.isOrdinal) continue;
        switch (entry.type.ordinal) {
        case kBitmap: (void)mfpwin::DecodeBitmap(entry.data); break;
        case kIcon: (void)mfpwin::DecodeIcon(entry.data); break;
        case kDialog: (void)mfpwin::user::ParseDialogTemplate(entry.data.data(), entry.data.size()); break;
        case kVersion: (void)mfpwin::ParseVersionBlock(entry.data); break;
        default: break;
        }
    }
}

// The module file is read from disk, so the bytes go into one file of this process.
std::string ModuleFile()
{
    static const std::string path = [] {
        char name[] = "/tmp/mfp-resource-fuzz-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) std::abort();
        close(fd);
        return std::string(name);
    }();
    return path;
}

void ReadModuleFile(std::span<const uint8_t> bytes)
{
    const std::string path = ModuleFile();
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) std::abort();
    if (!bytes.empty() && write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    close(fd);
    mfpwin::ModuleFileError error = mfpwin::ModuleFileError::None;
    if (auto section = mfpwin::ReadModuleFileResources(path, error)) ReadStream(*section);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    if (data[0] & 0x80)
        ReadModuleFile(rest);
    else
        ReadStream(rest);
    ReadAsEveryFormat(rest);
    return 0;
}
