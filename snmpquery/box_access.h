// The device's box-access table: for each password (and for no password) a bitmap of the boxes
// it opens. A password's row is its decimal value plus 1; the row for no password is 100001.
#pragma once

#include <cstddef>
#include <string>

namespace mfpquery {

inline constexpr long kNoPasswordRow = 100001;
// Bytes of a box-access bitmap: one bit for each of the boxes 0 to 255.
inline constexpr size_t kBoxAccessBitmapSize = 32;
inline constexpr int kHighestBox = 255;

// The column of the box-access table.
std::string BoxAccessColumn();
// The object of one row: the column, ".1." and the row index.
std::string BoxAccessRowOid(long row);

// The row of a password: 100001 for an empty (or null) text; otherwise the value of its leading
// decimal digits (leading zeros count for nothing, the conversion stops at the first non-digit)
// plus 1. Values too large for a row are held at 999999999.
long PasswordRow(const char *password);

// The box number of a decimal text (as strtol reads it; text that is no number gives 0); values
// beyond int range are held at its ends, so they stay outside 0 to 255.
int ParseBoxNumber(const char *text);

// Whether the bitmap opens box `box`: bit box mod 8, counted from the most significant, of byte
// box / 8. A box outside 0 to 255, or a byte the device did not send, opens nothing.
bool BoxIsOpened(const unsigned char *bitmap, size_t length, int box);

}  // namespace mfpquery
