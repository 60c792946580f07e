// What the registry refuses to take in: .reg files that are not regular files or too large,
// keys nested deeper than 512 levels, and names holding a NUL or a line break, by import and by
// the creating calls alike. Nothing of a refused import is stored.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "mfpwin/regfile.h"
#include "registry_fixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode writes the bytes as given, embedded NULs included, with no newline translation.
// trunc replaces earlier content, since ImportText reuses one path.
void WriteFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The text as UTF-16LE with a byte-order mark, as the registry editor writes 5.00 files.
std::string Utf16File(const std::string &ascii)
{
    // A little-endian byte-order mark. Each character is then followed by a zero byte, which only
    // encodes characters below 0x80 correctly.
    std::string bytes = "\xff\xfe";
    for (char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// "k\k\...\k", depth names long.
std::string DeepPath(size_t depth)
{
    // DeepPath(3) is "k\k\k": depth names joined by depth − 1 backslashes.
    std::string path = "k";
    for (size_t i = 1; i < depth; ++i) path += "\\k";
    return path;
}

class HostileInputTest : public RegistryTest {
protected:
    LSTATUS Import(const fs::path &file, std::string &error)
    {
        // The error text buffer starts zeroed, so error is empty when the import writes no
        // message.
        char text[512] = {};
        const LSTATUS status = MfpRegImportFileA(file.c_str(), text, sizeof text);
        error = text;
        return status;
    }

    LSTATUS ImportText(const std::string &bytes, std::string &error)
    {
        // Every call overwrites the same import.reg under the test root.
        const fs::path file = root_.Path() / "import.reg";
        WriteFile(file, bytes);
        return Import(file, error);
    }

    bool Exists(const std::string &path)
    {
        HKEY key = nullptr;
        // Any failure to open, not only a missing key, counts as absent.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }
};

TEST_F(HostileInputTest, OnlyRegularFilesOfBoundedSizeAreRead)
{
    const fs::path fifo = root_.Path() / "fifo.reg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = root_.Path() / "huge.reg";
    WriteFile(huge, "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Huge]\n");
    // One byte past MFP_REGFILE_MAX_SIZE, so the size check alone must refuse the file, whatever
    // it starts with.
    fs::resize_file(huge, MFP_REGFILE_MAX_SIZE + 1ull);  // sparse: nothing of it is ever written
    // Each case pairs a path with the status and with a fragment that the error text must contain.
    const struct {
        fs::path file;
        LSTATUS status;
        const char *message;
    } cases[] = {
        {root_.Path(), ERROR_ACCESS_DENIED, "is a directory"},
        {"/dev/zero", ERROR_ACCESS_DENIED, "is not a regular file"},
        {fifo, ERROR_ACCESS_DENIED, "is not a regular file"},
        {huge, ERROR_FILE_TOO_LARGE, "is larger than 64 MB"},
        {root_.Path() / "missing.reg", ERROR_FILE_NOT_FOUND, "cannot open"},
    };
    for (const auto &c : cases) {
        std::string error;
        EXPECT_EQ(Import(c.file, error), c.status) << c.file;
        // Only a substring is required, so the message may carry more, such as the path.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The oversized file names SOFTWARE\Huge in its header; that key must not have been created.
    EXPECT_FALSE(Exists("SOFTWARE\\Huge"));
}

TEST_F(HostileInputTest, KeysNestDownTo512LevelsAndNoFurther)
{
    std::string error;
    EXPECT_EQ(ImportText("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" + DeepPath(513) + "]\n", error), ERROR_BAD_FORMAT);
    // rfind(x, 0) == 0 tests that error starts with x.
    EXPECT_EQ(error.rfind("line 3: bad key path", 0), 0u) << error;
    EXPECT_FALSE(Exists("k"));

    // The deepest key there may be, by import; it exports and reads back.
    ASSERT_EQ(ImportText("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" + DeepPath(512) + "]\n\"v\"=\"deep\"\n", error),
              ERROR_SUCCESS)
        << error;
    const fs::path exported = root_.Path() / "deep.reg";
    // The 512-level tree is exported, deleted and imported back, so the exported form of the
    // deepest key is accepted too.
    EXPECT_EQ(MfpRegExportFileA(HKEY_LOCAL_MACHINE, "k", exported.c_str(), MFP_REGFILE_UTF8), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTreeA(HKEY_LOCAL_MACHINE, "k"), ERROR_SUCCESS);
    EXPECT_EQ(Import(exported, error), ERROR_SUCCESS) << error;
    EXPECT_TRUE(Exists(DeepPath(512)));

    // One level more, by path or below a handle of the deepest key.
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, DeepPath(513).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_INVALID_PARAMETER);
    HKEY deepest = Create(HKEY_LOCAL_MACHINE, DeepPath(512).c_str());
    // The depth limit counts from the root, not from the handle: 512 levels plus "more" is 513.
    EXPECT_EQ(RegCreateKeyExA(deepest, "more", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(deepest);
    EXPECT_FALSE(Exists(DeepPath(512) + "\\more"));
}

TEST_F(HostileInputTest, NamesWithNulOrLineBreaksAreNeverStored)
{
    const std::string good = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Good]\r\n\"v\"=\"x\"\r\n";
    const struct {
        std::string file;
        const char *error;
    } imports[] = {
        {Utf16File("Windows Registry Editor Version 5.00\r\n" + good +
                   std::string("[HKEY_LOCAL_MACHINE\\Printers\\Office\0evil]\r\n", 44)),
         "line 4: a key name holds a NUL"},
        {Utf16File("Windows Registry Editor Version 5.00\r\n" + good + std::string("\"na\0me\"=\"x\"\r\n", 12)),
         "line 4: a value name holds a NUL"},
        {"REGEDIT4\r\n" + good + "[HKEY_LOCAL_MACHINE\\new\rline]\r\n",
         "line 4: a key name holds a NUL or a line break"},
        {"REGEDIT4\r\n" + good + "\"lone\rcr\"=\"x\"\r\n", "line 4: a value name holds a NUL or a line break"},
    };
    // Each file must be refused whole. SOFTWARE\Good, which comes before the bad line, must not
    // exist afterward.
    for (const auto &c : imports) {
        std::string error;
        EXPECT_EQ(ImportText(c.file, error), ERROR_BAD_FORMAT) << c.error;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_FALSE(Exists("SOFTWARE\\Good")) << c.error;
    }

    HKEY key = nullptr;
    // The same names are refused by the creating calls: a key path and a value name each give
    // ERROR_INVALID_PARAMETER.
    for (const char *name : {"new\nline", "lone\rcr"}) {
        EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_INVALID_PARAMETER)
            << name;
        HKEY parent = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Parent");
        const BYTE data[] = "x";
        EXPECT_EQ(RegSetValueExA(parent, name, 0, REG_SZ, data, sizeof data), ERROR_INVALID_PARAMETER) << name;
        RegCloseKey(parent);
    }
    const fs::path exported = root_.Path() / "all.reg";
    // Exporting all of HKEY_LOCAL_MACHINE, with a null path, must still succeed after these
    // refusals.
    EXPECT_EQ(MfpRegExportFileA(HKEY_LOCAL_MACHINE, nullptr, exported.c_str(), MFP_REGFILE_UTF8), ERROR_SUCCESS);
}

}  // namespace
