/*
 * Builds the simulated device's box tables as .snmprec lines and wraps Mirvale's box exports for
 * the tests. Each BoxTest wrapper looks up its export by name and passes writable copies of its
 * strings, using the brand "0". GetBoxInfo is the exception and passes the brand as the integer 0.
 * BoxTest's constructor sets MFP_UI to headless, and its destructor clears MFP_ACP and the
 * automation handler between tests. TakeList walks a list handed back by GetBoxInfo, checks its
 * field terminators and its all-zero last entry, and frees each entry.
 */
#include "box_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "address/vendor_oid.h"

namespace libstest {

namespace {

// The exports take char*, so the text is copied together with its terminating NUL into a buffer
// they may write.
std::vector<char> Writable(const std::string &text) { return std::vector<char>(text.begin(), text.end() + 1); }

// Each UTF-16 unit becomes two hex bytes, low byte first, so u'A' (0x0041) gives "4100" and "AB"
// gives "41004200".
std::string Hex(const std::u16string &name)
{
    std::string hex;
    char byte[3];
    for (char16_t unit : name) {
        std::snprintf(byte, sizeof byte, "%02x", unit & 0xFF);
        hex += byte;
        std::snprintf(byte, sizeof byte, "%02x", unit >> 8);
        hex += byte;
    }
    return hex;
}

}  // namespace

// The entry at index i gets row ".1.(i+1)", so two rows become .1.1 and .1.2 in both columns, with
// the number as type "2" and the name as hex type "4x".
std::string BoxTableLines(const std::vector<BoxRow> &rows)
{
    std::string lines;
    for (size_t index = 0; index < rows.size(); ++index) {
        const std::string row = ".1." + std::to_string(index + 1);
        lines += VendorLine(kBoxNumberColumn + row, "2", std::to_string(rows[index].number));
        lines += VendorLine(kBoxNameColumn + row, "4x", Hex(rows[index].name));
    }
    return lines;
}

std::string FaultLine(const std::string &suffix, const std::string &fault)
{
    return mfpaddress::VendorOid(suffix) + " " + fault + "\n";
}

std::string BoxAccessLine(long row, const std::string &bitmapHex)
{
    return VendorLine(kBoxAccessColumn + ".1." + std::to_string(row), "4x", bitmapHex);
}

BoxTest::BoxTest() { setenv("MFP_UI", "headless", 1); }

BoxTest::~BoxTest()
{
    unsetenv("MFP_ACP");
    // The handler and its argument are both null, so no handler a test installed carries over to
    // the next test.
    MfpSetAutomationHandler(nullptr, nullptr);
}

// This is the only wrapper whose export takes the brand as an int rather than as text.
int BoxTest::GetBoxInfo(const std::string &printer, MIRVALE_BOX_ENTRY **list, HANDLE handle) const
{
    auto function = mirvale_.Library().Find<GetBoxInfoFunction>("GetBoxInfo");
    auto printerText = Writable(printer);
    return function(printerText.data(), 0, list, handle);
}

int BoxTest::GetBoxInfo9x(const std::string &printer, const std::string &path) const
{
    auto function = mirvale_.Library().Find<GetBoxInfo9xFunction>("GetBoxInfo9x");
    auto printerText = Writable(printer);
    auto brandText = Writable("0");
    auto pathText = Writable(path);
    return function(printerText.data(), brandText.data(), pathText.data());
}

int BoxTest::GetBoxStatusEx(const std::string &printer, HANDLE handle, int *latch) const
{
    auto function = mirvale_.Library().Find<GetBoxStatusExFunction>("GetBoxStatusEx");
    auto printerText = Writable(printer);
    auto brandText = Writable("0");
    return function(printerText.data(), brandText.data(), handle, latch);
}

int BoxTest::CheckBoxPassword(const std::string &printer, const std::string &box, const std::string &password,
                              char *passwordOut, HANDLE handle) const
{
    auto function = mirvale_.Library().Find<CheckBoxPasswordFunction>("CheckBoxPassword");
    auto printerText = Writable(printer);
    auto brandText = Writable("0");
    auto boxText = Writable(box);
    auto passwordText = Writable(password);
    return function(printerText.data(), brandText.data(), boxText.data(), passwordText.data(), passwordOut, handle);
}

// The all-zero last entry is added to the pairs as ("", ""), so callers compare against lists that
// end with it.
std::vector<std::pair<std::string, std::string>> TakeList(MIRVALE_BOX_ENTRY *list)
{
    std::vector<std::pair<std::string, std::string>> entries;
    static const MIRVALE_BOX_ENTRY zero{};
    while (list != nullptr) {
        // next is read before GlobalFree releases the entry, because the entry cannot be read
        // after it is freed.
        MIRVALE_BOX_ENTRY *next = list->next;
        // The last byte of the number field (index 63) and of the name field (index 67) must be
        // NUL, so a full-length name still ends.
        EXPECT_EQ(list->number[63], '\0');
        EXPECT_EQ(list->name[67], '\0');
        entries.emplace_back(list->number, list->name);
        if (next == nullptr) {
            EXPECT_EQ(std::memcmp(list, &zero, sizeof zero), 0) << "the last entry is all zero";
        }
        // GlobalFree returns null on success, so a non-null return marks an entry that was not
        // freed.
        EXPECT_EQ(GlobalFree(list), nullptr);
        list = next;
    }
    return entries;
}

}  // namespace libstest
