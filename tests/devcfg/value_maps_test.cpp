// The device's codes in the record's numbering, and the paper size of the user's language.
#include <gtest/gtest.h>

#include <cstdlib>

#include "devcfg/value_maps.h"
#include "mfpwin.h"
#include "temp_root.h"

namespace {

using mfpdevcfg::LocaleDefaultPaperCode;
using mfpdevcfg::MapMediaCode;
using mfpdevcfg::MapPaperSizeCode;

// Sets LC_ALL for the lifetime of the object, overwriting any value already there, and on
// destruction removes the variable rather than restoring an earlier value.
class LocaleScope {
public:
    explicit LocaleScope(const char *name) { setenv("LC_ALL", name, 1); }
    ~LocaleScope() { unsetenv("LC_ALL"); }
};

TEST(MapPaperSizeCode, EveryDeviceCodeOfTheTable)
{
    LocaleScope locale("pl_PL.UTF-8");  // the default for unknown codes is then 2
    // Each row holds the expected record code for tray kind 13 and for every other kind; only
    // device codes 11 (2 against 1) and 15 (11 against 2) differ between the two columns.
    const struct {
        long device;
        int other;   // any tray kind but 13
        int kind13;  // tray kind 13
    } cases[] = {
        {3, 6, 6},
        {4, 4, 4},
        {5, 1, 1},
        {6, 0, 0},
        {7, 13, 13},
        {8, 5, 5},
        {9, 8, 8},
        {10, 3, 3},
        {11, 2, 1},
        {12, 9, 9},
        {13, 10, 10},
        {14, 12, 12},
        {15, 11, 2},
        {16, 7, 7},
        {17, 15, 15},
        {18, 14, 14},
        {19, 19, 19},
        {20, 18, 18},
        {21, 17, 17},
        {22, 16, 16},
        {23, 23, 23},
        {24, 24, 24},
        {26, 25, 25},
        {27, 27, 27},
        {28, 26, 26},
        {29, 28, 28},
        // Codes without a record code give the locale's default.
        {25, 2, 2},
        {0, 2, 2},
        {2, 2, 2},
        {30, 2, 2},
        {-1, 2, 2},
    };
    // Kind 3 stands for all kinds but 13, and each device code is checked under both kinds so that
    // a difference shows up with its own message.
    for (const auto &c : cases) {
        EXPECT_EQ(MapPaperSizeCode(c.device, 3), c.other) << "device code " << c.device;
        EXPECT_EQ(MapPaperSizeCode(c.device, 13), c.kind13) << "device code " << c.device << ", kind 13";
    }
}

TEST(MapMediaCode, EveryDeviceCodeOfTheTable)
{
    // Device code 6 depends on the model (6 for model 93, 0 for model 15), codes 4 and 5 map to
    // 107 and 108, and unlisted codes give 0 rather than a locale default.
    const struct {
        long device;
        int model;
        int expected;
    } cases[] = {
        {3, 15, 3},   {4, 15, 107}, {5, 15, 108},   {6, 93, 6},  {6, 15, 0},  {7, 15, 12}, {11, 15, 11},
        {17, 15, 17}, {24, 15, 24}, {105, 15, 105}, {10, 15, 0}, {25, 15, 0}, {0, 15, 0},  {106, 15, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(MapMediaCode(c.device, c.model), c.expected) << c.device << "/" << c.model;
}

TEST(LocaleDefaultPaperCode, UserLanguageOnTheNtFamily)
{
    // Only en_US, fr_CA and the plain "C" locale give letter (0); en_GB and pl_PL give 2.
    const struct {
        const char *locale;
        int expected;
    } cases[] = {{"en_US.UTF-8", 0}, {"en_GB.UTF-8", 2}, {"fr_CA.UTF-8", 0}, {"pl_PL.UTF-8", 2}, {"C", 0}};
    for (const auto &c : cases) {
        // The scope lives inside the loop body, so each case's LC_ALL is removed before the next
        // case sets its own.
        LocaleScope locale(c.locale);
        EXPECT_EQ(LocaleDefaultPaperCode(), c.expected) << c.locale;
    }
}

TEST(LocaleDefaultPaperCode, LanguageRule)
{
    // Primary language 9 with sublanguage 1 or 4, primary 12 with sublanguage 3: letter.
    EXPECT_EQ(mfpdevcfg::PaperCodeForLanguage(0x0409), 0);
    // 0x1009 has primary language 0x1009 & 0x3FF = 9 and sublanguage 0x1009 >> 10 = 4, so it is
    // letter.
    EXPECT_EQ(mfpdevcfg::PaperCodeForLanguage(0x1009), 0);
    // 0x0C0C gives primary 12 and sublanguage 3, the only letter case for primary 12.
    EXPECT_EQ(mfpdevcfg::PaperCodeForLanguage(0x0C0C), 0);
    // 0x0809 is primary 9 with sublanguage 2, which is not in the letter set.
    EXPECT_EQ(mfpdevcfg::PaperCodeForLanguage(0x0809), 2);
    // Primary 12 with sublanguage 1 falls outside the rule.
    EXPECT_EQ(mfpdevcfg::PaperCodeForLanguage(0x040C), 2);
    EXPECT_EQ(mfpdevcfg::PaperCodeForLanguage(0x0415), 2);
    // A zero language id falls outside the rule and gives 2.
    EXPECT_EQ(mfpdevcfg::PaperCodeForLanguage(0), 2);
}

// On the Windows 9x family the language is the user's "Locale" setting, whatever the process's
// locale says.
TEST(LocaleDefaultPaperCode, LocaleValueOnWindows9x)
{
    mfptest::TempRoot root;
    // The process locale alone would give 2, so the cases that expect 0 show that the registry
    // value takes precedence.
    LocaleScope locale("pl_PL.UTF-8");
    // With this version set, LocaleDefaultPaperCode reads the registry value; the variable is
    // removed again after the loop.
    setenv("MFP_WINVER", "9x:4.10", 1);
    const struct {
        const char *value;  // nullptr: not written
        int expected;
    } cases[] = {{"00000409", 0}, {"00000809", 2}, {"00000c0c", 0}, {"00000415", 2}, {nullptr, 2}};
    for (const auto &c : cases) {
        // Deleting the key at the start of every case stops the value written in one case from
        // leaking into the next one, especially the last case, which writes nothing.
        RegDeleteKeyA(HKEY_CURRENT_USER, "Control Panel\\International");
        if (c.value != nullptr) {
            HKEY key = nullptr;
            ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0, KEY_WRITE,
                                      nullptr, &key, nullptr),
                      ERROR_SUCCESS);
            // The size is 9 bytes: eight hex digits plus the terminating zero.
            RegSetValueExA(key, "Locale", 0, REG_SZ, reinterpret_cast<const BYTE *>(c.value), 9);
            RegCloseKey(key);
        }
        // The lowercase "00000c0c" still gives letter, so hex case does not matter in the value.
        EXPECT_EQ(LocaleDefaultPaperCode(), c.expected) << (c.value ? c.value : "absent");
    }
    unsetenv("MFP_WINVER");
}

}  // namespace
