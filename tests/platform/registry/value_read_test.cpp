// Reading one value into a bounded buffer: which types count, where the text ends, and that a
// value longer than the bound reads as nothing rather than cut or overrun.
#include <optional>
#include <string>

#include "platform/registry_value_read.h"
#include "registry_fixture.h"

using mfpwin::ReadRegistryDword;
using mfpwin::ReadRegistryText;
using mfpwin::TextTypes;

namespace {

// Each test gets its own key under HKEY_CURRENT_USER from SetUp, and TearDown closes it. The
// fixture's root_ gives every test an empty emulated root, so values never carry over between
// tests.
class ValueReadTest : public RegistryTest {
protected:
    void SetUp() override { key_ = Create(HKEY_CURRENT_USER, "Software\\ValueRead"); }
    void TearDown() override { RegCloseKey(key_); }

    // Stores the bytes exactly as given, so the stored size includes a terminator only when the
    // test string holds one. For example, std::string("abc") is three bytes with no NUL, while
    // std::string("abc", 4) is four bytes.
    void Set(const char *name, DWORD type, const std::string &bytes)
    {
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE *>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }

    HKEY key_ = nullptr;
};

TEST_F(ValueReadTest, TextByTypeAndLength)
{
    // The longest text that still reads: kRegistryTextLimit - 1 characters plus the terminator
    // fill the bound exactly. Adding one more character gives the over-bound case in the table
    // below.
    const std::string longest(mfpwin::kRegistryTextLimit - 1, 'a');
    const struct {
        DWORD type;
        std::string bytes;
        TextTypes types;
        std::optional<std::string> expected;
    } cases[] = {
        {REG_SZ, std::string("10.0.0.5", 9), TextTypes::Plain, "10.0.0.5"},
        {REG_SZ, std::string("", 1), TextTypes::Plain, ""},
        {REG_EXPAND_SZ, std::string("%TEMP%\\x", 9), TextTypes::PlainOrExpandable, "%TEMP%\\x"},  // as stored
        {REG_EXPAND_SZ, std::string("%TEMP%\\x", 9), TextTypes::Plain, std::nullopt},
        {REG_DWORD, std::string("\x01\x00\x00\x00", 4), TextTypes::PlainOrExpandable, std::nullopt},
        {REG_BINARY, std::string("text", 5), TextTypes::PlainOrExpandable, std::nullopt},
        {REG_SZ, std::string("ab\0cd", 6), TextTypes::Plain, "ab"},  // ends at the first NUL
        {REG_SZ, std::string("abc"), TextTypes::Plain, "abc"},       // stored without its terminator
        {REG_SZ, longest + '\0', TextTypes::Plain, longest},
        {REG_SZ, longest + "a" + '\0', TextTypes::Plain, std::nullopt},  // one byte over the bound
        {REG_SZ, std::string(64 * 1024, 'b'), TextTypes::Plain, std::nullopt},
    };
    // Every case overwrites the same value "v", so each read sees only the type and bytes of the
    // current case.
    for (const auto &c : cases) {
        Set("v", c.type, c.bytes);
        EXPECT_EQ(ReadRegistryText(key_, "v", c.types), c.expected)
            << "type " << c.type << ", " << c.bytes.size() << " bytes";
    }
    // A missing value reads as nothing. This call leaves out the type argument and relies on its
    // default.
    EXPECT_EQ(ReadRegistryText(key_, "missing"), std::nullopt);
}

TEST_F(ValueReadTest, DefaultValueByNullName)
{
    // A null name addresses the key's default value, and the ten bytes include the terminator.
    Set(nullptr, REG_SZ, std::string("server.so", 10));
    EXPECT_EQ(ReadRegistryText(key_, nullptr, TextTypes::Plain), "server.so");
}

TEST_F(ValueReadTest, DwordOnlyFromDwordValues)
{
    Set("n", REG_DWORD, std::string("\x15\x02\x00\x00", 4));
    EXPECT_EQ(ReadRegistryDword(key_, "n"), 0x215u);
    Set("n", REG_SZ, std::string("533", 4));
    EXPECT_EQ(ReadRegistryDword(key_, "n"), std::nullopt);
    // The four bytes that read as 0x215 under REG_DWORD give nothing when stored as REG_BINARY, so
    // the type decides and not the size.
    Set("n", REG_BINARY, std::string("\x15\x02\x00\x00", 4));
    EXPECT_EQ(ReadRegistryDword(key_, "n"), std::nullopt);
    EXPECT_EQ(ReadRegistryDword(key_, "missing"), std::nullopt);
}

}  // namespace
