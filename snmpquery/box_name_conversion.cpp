/*
 * Converts a box name held as UTF-16LE bytes into a device code page. ASCII units are written as
 * they are. Other units go through per-code-page tables built lazily from iconv; for Shift JIS,
 * through the EUC-JP table plus JisToShiftJis arithmetic; through UTF-8 encoding with surrogate
 * pairing; or through a Latin-1 byte. Output writes each character whole or not at all and tracks
 * how much of the result fits the field limit.
 */
#include "snmpquery/box_name_conversion.h"

#include <iconv.h>

#include <cstring>
#include <vector>

#include "common/utf8_encode.h"

namespace mfpquery {
namespace {

constexpr uint32_t kShiftJis = 932;
constexpr uint32_t kUtf8 = 65001;

// A unit-indexed table of two-byte codes (high byte first; 0: the unit has none), read from
// iconv's mapping of every unit from 0x80 up into `codeset`. Only two-byte answers whose bytes
// satisfy `accept` are kept.
std::vector<uint16_t> BuildTable(const char *codeset, bool (*accept)(unsigned char, unsigned char))
{
    // Units below 0x80 stay 0 because ConvertBoxName writes those directly. If iconv cannot open
    // the codeset, the whole table stays 0.
    std::vector<uint16_t> table(0x10000, 0);
    iconv_t converter = iconv_open(codeset, "UTF-16LE");
    if (converter == reinterpret_cast<iconv_t>(-1)) return table;
    for (uint32_t unit = 0x80; unit <= 0xFFFF; ++unit) {
        // Lone surrogates are not valid UTF-16 input, so they are left unmapped.
        if (unit >= 0xD800 && unit <= 0xDFFF) continue;
        char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        unsigned char out[8] = {};
        char *inPointer = in;
        char *outPointer = reinterpret_cast<char *>(out);
        size_t inLeft = sizeof in, outLeft = sizeof out;
        // Resetting the converter's state before each unit keeps shift state from one conversion
        // out of the next.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        const size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
        const size_t written = sizeof out - outLeft;
        if (result == static_cast<size_t>(-1) || written != 2 || !accept(out[0], out[1])) continue;
        table[unit] = static_cast<uint16_t>((out[0] << 8) | out[1]);
    }
    iconv_close(converter);
    return table;
}

bool EucPair(unsigned char high, unsigned char low)
{
    return high >= 0xA1 && high <= 0xFE && low >= 0xA1 && low <= 0xFE;
}
bool LeadPair(unsigned char high, unsigned char) { return high >= 0x81; }

// The tables, each built on first use.
const std::vector<uint16_t> &Gb2312Table()
{
    static const std::vector<uint16_t> table = BuildTable("EUC-CN", EucPair);
    return table;
}
const std::vector<uint16_t> &Big5Table()
{
    static const std::vector<uint16_t> table = BuildTable("BIG5", LeadPair);
    return table;
}
const std::vector<uint16_t> &UhcTable()
{
    static const std::vector<uint16_t> table = BuildTable("CP949", LeadPair);
    return table;
}
// JIS X 0208 codes in their EUC form (both bytes 0xA1 to 0xFE), read through EUC-JP; JIS X 0212
// characters answer with three bytes and so are left out.
const std::vector<uint16_t> &Jis0208Table()
{
    static const std::vector<uint16_t> table = BuildTable("EUC-JP", EucPair);
    return table;
}

// Writes the next character's bytes, or reports that they do not fit.
class Output {
public:
    Output(BoxNameText &out, size_t fieldLimit) : out_(out), fieldLimit_(fieldLimit) {}

    bool Put(const unsigned char *bytes, size_t count)
    {
        if (out_.length + count > kBoxNameOutputSize) return false;
        std::memcpy(out_.text + out_.length, bytes, count);
        out_.length += count;
        // fieldLength follows the total only while it stays within fieldLimit, so it never splits
        // a character: with limit 5, three two-byte characters give lengths 2, 4 and 6 and leave
        // fieldLength at 4.
        if (out_.length <= fieldLimit_) out_.fieldLength = out_.length;
        return true;
    }
    bool Put(unsigned char byte) { return Put(&byte, 1); }

private:
    BoxNameText &out_;
    size_t fieldLimit_;
};

enum class Step { Next, End, Overflow };

Step PutDoubleByte(const std::vector<uint16_t> &table, uint16_t unit, Output &output)
{
    const uint16_t code = table[unit];
    // A unit without a mapping gives two zero bytes, which end the name.
    if (code == 0) return Step::End;
    const unsigned char bytes[2] = {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code & 0xFF)};
    return output.Put(bytes, 2) ? Step::Next : Step::Overflow;
}

Step PutShiftJis(uint16_t unit, Output &output)
{
    // These units become one byte each: 0xFF61 becomes (0xFF61 + 0x40) & 0xFF, which is 0xA1.
    if (unit >= 0xFF60 && unit <= 0xFF9F)
        return output.Put(static_cast<unsigned char>((unit + 0x40) & 0xFF)) ? Step::Next : Step::Overflow;
    const uint16_t euc = Jis0208Table()[unit];
    unsigned char bytes[2] = {kShiftJisSubstitute[0], kShiftJisSubstitute[1]};
    // Masking with 0x7F7F turns the EUC form into the JIS code, e.g. 0xB0A1 into 0x3021. A unit
    // without a mapping keeps the substitute pair instead of ending the name.
    if (euc != 0) JisToShiftJis(static_cast<uint16_t>(euc & 0x7F7F), bytes);
    return output.Put(bytes, 2) ? Step::Next : Step::Overflow;
}

Step PutUtf8(char32_t codePoint, Output &output)
{
    char bytes[4];
    const size_t count = mfpcommon::EncodeUtf8(codePoint, bytes);
    return output.Put(reinterpret_cast<const unsigned char *>(bytes), count) ? Step::Next : Step::Overflow;
}

}  // namespace

void JisToShiftJis(uint16_t jis, unsigned char (&bytes)[2])
{
    // Two JIS rows share one lead byte. Row 0x30 is even: half 0x18 gives lead 0x88 and cell 0x21
    // gives 0x9F, so 0x3021 becomes 0x88 0x9F. Row 0x21 is odd, so 0x2121 becomes 0x81 0x40.
    const unsigned high = jis >> 8;
    const unsigned low = jis & 0xFF;
    const unsigned half = high >> 1;
    if (high & 1) {
        bytes[0] = static_cast<unsigned char>(half + (half < 0x2F ? 0x71 : 0xB1));
        bytes[1] = static_cast<unsigned char>(low + (low <= 0x5F ? 0x1F : 0x20));
    } else {
        bytes[0] = static_cast<unsigned char>(half + (half <= 0x2F ? 0x70 : 0xB0));
        bytes[1] = static_cast<unsigned char>(low + 0x7E);
    }
}

bool ConvertBoxName(uint32_t codePage, const unsigned char *bytes, size_t byteCount, size_t fieldLimit,
                    BoxNameText &out)
{
    // Zeroing first leaves out with zero length when the first unit is zero. On overflow, out
    // keeps what was written before the character that did not fit.
    std::memset(&out, 0, sizeof out);
    Output output(out, fieldLimit);
    // An odd trailing byte is ignored: 7 bytes give 3 units.
    const size_t units = (byteCount < kBoxNameInputBytes ? byteCount : kBoxNameInputBytes) / 2;
    auto unitAt = [&](size_t index) { return static_cast<uint16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8)); };
    for (size_t index = 0; index < units; ++index) {
        const uint16_t unit = unitAt(index);
        if (unit == 0) break;
        Step step = Step::Next;
        if (unit < 0x80) {
            step = output.Put(static_cast<unsigned char>(unit)) ? Step::Next : Step::Overflow;
        } else {
            switch (codePage) {
            case 936: step = PutDoubleByte(Gb2312Table(), unit, output); break;
            case 950: step = PutDoubleByte(Big5Table(), unit, output); break;
            case 949: step = PutDoubleByte(UhcTable(), unit, output); break;
            case kShiftJis: step = PutShiftJis(unit, output); break;
            case kUtf8: {
                uint32_t codePoint = unit;
                const bool highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
                const uint16_t next = index + 1 < units ? unitAt(index + 1) : 0;
                if (highSurrogate && next >= 0xDC00 && next <= 0xDFFF) {
                    // 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
                    // and the low unit is skipped; a lone surrogate becomes U+FFFD.
                    codePoint = 0x10000 + ((unit - 0xD800u) << 10) + (next - 0xDC00u);
                    ++index;
                } else if (unit >= 0xD800 && unit <= 0xDFFF) {
                    codePoint = 0xFFFD;
                }
                step = PutUtf8(codePoint, output);
                break;
            }
            default:
                // ISO 8859-1: units up to 0xFF are their own byte, every other unit is dropped.
                if (unit <= 0xFF) step = output.Put(static_cast<unsigned char>(unit)) ? Step::Next : Step::Overflow;
                break;
            }
        }
        // Overflow fails the whole conversion, while End only stops it and still succeeds.
        if (step == Step::Overflow) return false;
        if (step == Step::End) break;
    }
    return true;
}

}  // namespace mfpquery
