// The device's box tables as .snmprec text, and the box exports of Mirvale at hand.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "device_fixture.h"
#include "mirvale.h"

namespace libstest {

inline const std::string kBoxNumberColumn = "2.3.50.1.3.23.1.1.2";
inline const std::string kBoxNameColumn = "2.3.50.1.3.23.1.1.3";
inline const std::string kBoxAccessColumn = "2.3.50.1.3.23.2.1.2";
inline const std::string kBoxSetting = "2.3.50.1.3.4.1.1.4.1.9983.0";

struct BoxRow {
    int number;
    std::u16string name;
};

// The box table, row n at index "1.n" of both columns, names as little-endian units in hex.
std::string BoxTableLines(const std::vector<BoxRow> &rows);
// A devsim fault line for a private object: "<prefix>.<suffix> <fault>".
std::string FaultLine(const std::string &suffix, const std::string &fault);
// One row of the box-access table with its bitmap in hex.
std::string BoxAccessLine(long row, const std::string &bitmapHex);

// A fixture with the box exports and a loaded Mirvale; MFP_ACP and MFP_UI are restored after.
class BoxTest : public DeviceTest {
protected:
    BoxTest();
    ~BoxTest() override;

    using GetBoxInfoFunction = int (*)(char *, int, MIRVALE_BOX_ENTRY **, HANDLE);
    using GetBoxInfo9xFunction = int (*)(char *, char *, char *);
    using GetBoxStatusExFunction = int (*)(char *, char *, HANDLE, int *);
    using CheckBoxPasswordFunction = int (*)(char *, char *, char *, char *, char *, HANDLE);

    int GetBoxInfo(const std::string &printer, MIRVALE_BOX_ENTRY **list, HANDLE handle = nullptr) const;
    int GetBoxInfo9x(const std::string &printer, const std::string &path) const;
    int GetBoxStatusEx(const std::string &printer, HANDLE handle = nullptr, int *latch = nullptr) const;
    int CheckBoxPassword(const std::string &printer, const std::string &box, const std::string &password,
                         char *passwordOut, HANDLE handle = nullptr) const;
};

// The entries of a handed-back list as (number, name) pairs, the zero entry included, each
// freed with GlobalFree. Fails the test when the last entry is not all zero.
std::vector<std::pair<std::string, std::string>> TakeList(MIRVALE_BOX_ENTRY *list);

}  // namespace libstest
