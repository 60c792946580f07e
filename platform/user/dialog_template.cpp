/*
 * Parses a dialog template in memory into a DialogTemplate value. One TemplateReader walks the
 * caller's buffer front to back, with an offset that only grows: first the header (ReadHeader),
 * then each item in turn (ReadItem). Which of the two layouts applies is decided before any read,
 * from the first two words, and is passed down through result.extended. Every read checks the
 * bytes left, so a truncated field, an unterminated string or a short item makes the whole parse
 * return std::nullopt, never a partial template.
 */
#include "user/dialog_template.h"

#include <cstring>

#include "user/wide_text.h"

namespace mfpwin::user {
namespace {

constexpr WORD kExtendedSignature = 0xFFFF;

// Reads little-endian values from the template, failing instead of reading past its end.
class TemplateReader {
public:
    // The reader does not own the bytes, so they must outlive it; offset_ starts at 0 and never
    // passes size_, because every advance is checked first.
    TemplateReader(const BYTE *bytes, size_t size) : bytes_(bytes), size_(size) {}

    template <typename T> bool Read(T &value)
    {
        // Written as size_ minus offset_ because offset_ <= size_ holds here, so the subtraction
        // cannot wrap and offset_ plus sizeof(T) is never formed.
        if (size_ - offset_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_ + offset_, sizeof(T));
        offset_ += sizeof(T);
        return true;
    }

    bool ReadBytes(std::vector<BYTE> &out, size_t count)
    {
        if (size_ - offset_ < count) return false;
        out.assign(bytes_ + offset_, bytes_ + offset_ + count);
        offset_ += count;
        return true;
    }

    // A zero-terminated UTF-16 string.
    bool ReadString(std::string &out)
    {
        std::u16string wide;
        // Reads one UTF-16 unit at a time until a zero unit; if the bytes end first the string
        // fails and out keeps its old value.
        for (;;) {
            WORD unit;
            if (!Read(unit)) return false;
            if (unit == 0) break;
            wide.push_back(static_cast<char16_t>(unit));
        }
        out = WideToProcessText(wide);
        return true;
    }

    // 0x0000: absent; 0xFFFF and a number: an ordinal; anything else: a string.
    bool ReadNameOrOrdinal(NameOrOrdinal &out)
    {
        WORD first;
        if (!Read(first)) return false;
        // An absent value leaves out untouched, so present is false only because NameOrOrdinal
        // defaults it so.
        if (first == 0x0000) return true;
        out.present = true;
        if (first == 0xFFFF) {
            out.isOrdinal = true;
            return Read(out.ordinal);
        }
        // A string starts with its first character, so the word just read is given back and read
        // again as part of the string.
        offset_ -= sizeof(WORD);
        return ReadString(out.name);
    }

    bool AlignTo(size_t alignment)
    {
        // Rounds up to the next multiple: offset 13 with alignment 4 gives (13 + 3) / 4 * 4 = 16,
        // while an offset of 16 stays 16.
        size_t aligned = (offset_ + alignment - 1) / alignment * alignment;
        // Landing exactly on size_ is allowed; the next Read then fails instead.
        if (aligned > size_) return false;
        offset_ = aligned;
        return true;
    }

private:
    const BYTE *bytes_;
    size_t size_;
    size_t offset_ = 0;
};

bool ReadHeader(TemplateReader &reader, DialogTemplate &result, WORD &itemCount)
{
    // The extended header's version, signature and help id are read only to step over them; its
    // exStyle comes before style, the reverse of the classic order.
    if (result.extended) {
        WORD version, signature;
        DWORD helpId;
        if (!reader.Read(version) || !reader.Read(signature) || !reader.Read(helpId) || !reader.Read(result.exStyle) ||
            !reader.Read(result.style))
            return false;
    } else if (!reader.Read(result.style) || !reader.Read(result.exStyle)) {
        return false;
    }
    if (!reader.Read(itemCount) || !reader.Read(result.x) || !reader.Read(result.y) || !reader.Read(result.cx) ||
        !reader.Read(result.cy))
        return false;
    if (!reader.ReadNameOrOrdinal(result.menu) || !reader.ReadNameOrOrdinal(result.windowClass) ||
        !reader.ReadString(result.title))
        return false;
    // Font fields exist only when DS_SETFONT is in the style; without it hasFont stays false and
    // the header ends after the title.
    if (!(result.style & DS_SETFONT)) return true;
    result.hasFont = true;
    if (!reader.Read(result.pointSize)) return false;
    if (result.extended) {
        BYTE italic, charset;
        if (!reader.Read(result.weight) || !reader.Read(italic) || !reader.Read(charset)) return false;
        result.italic = italic != 0;
    }
    return reader.ReadString(result.fontName);
}

bool ReadItem(TemplateReader &reader, bool extended, DialogItemTemplate &item)
{
    // Each item starts on a DWORD boundary counted from the template's start, skipping padding
    // left after the previous string.
    if (!reader.AlignTo(sizeof(DWORD))) return false;
    if (extended) {
        DWORD helpId;
        DWORD id;
        if (!reader.Read(helpId) || !reader.Read(item.exStyle) || !reader.Read(item.style) || !reader.Read(item.x) ||
            !reader.Read(item.y) || !reader.Read(item.cx) || !reader.Read(item.cy) || !reader.Read(id))
            return false;
        item.id = static_cast<int>(id);
    } else {
        WORD id;
        if (!reader.Read(item.style) || !reader.Read(item.exStyle) || !reader.Read(item.x) || !reader.Read(item.y) ||
            !reader.Read(item.cx) || !reader.Read(item.cy) || !reader.Read(id))
            return false;
        // Classic templates keep 16-bit ids; -1 (IDC_STATIC) arrives as 0xFFFF.
        item.id = static_cast<short>(id);
    }
    if (!reader.ReadNameOrOrdinal(item.windowClass) || !reader.ReadNameOrOrdinal(item.title)) return false;
    WORD extraCount;
    // extraCount is the byte length of the creation data; zero leaves creationData empty.
    if (!reader.Read(extraCount)) return false;
    if (extraCount == 0) return true;
    // Creation data of the extended form starts on a WORD boundary (it already is).
    return reader.ReadBytes(item.creationData, extraCount);
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(const void *bytes, size_t size)
{
    if (bytes == nullptr) return std::nullopt;
    TemplateReader reader(static_cast<const BYTE *>(bytes), size);
    DialogTemplate result;
    WORD firstWords[2] = {};
    // Peeks without advancing the reader: an extended template starts with version 1 followed by
    // 0xFFFF. Fewer than four bytes leave both words zero, so the template counts as classic and
    // fails on its first short read.
    if (size >= sizeof(firstWords)) std::memcpy(firstWords, bytes, sizeof(firstWords));
    result.extended = firstWords[0] == 1 && firstWords[1] == kExtendedSignature;
    WORD itemCount = 0;
    if (!ReadHeader(reader, result, itemCount)) return std::nullopt;
    // Items are added as they are read: a count the bytes cannot hold fails at the first missing
    // item, without room made for up to 65,535 items first.
    for (WORD i = 0; i < itemCount; ++i) {
        DialogItemTemplate item;
        // A failing item discards the header and all items read so far.
        if (!ReadItem(reader, result.extended, item)) return std::nullopt;
        result.items.push_back(std::move(item));
    }
    return result;
}

}  // namespace mfpwin::user
