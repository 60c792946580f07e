// GetAdvancedProfileStrings: the device's advanced-profile table copied into the caller's two
// buffers, three lists of texts and the profile settings, each object asked on its own.
#include <cstring>
#include <string>

#include "address/ipx_mode.h"
#include "address/vendor_oid.h"
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "mirvale.h"
#include "snmpquery/question_last_error.h"
#include "snmpquery/questions/profile_requests.h"
#include "snmpquery/questions/question_options.h"

using mfpaddress::IndexedOid;
using mfpaddress::VendorOid;
using namespace mfpquery;

namespace {

static_assert(MIRVALE_PROFILE_TEXT_SIZE ==
              (MIRVALE_PROFILE_LIST1_ROWS + 2 + MIRVALE_PROFILE_LIST2_ROWS + 2 + MIRVALE_PROFILE_LIST3_ROWS + 2) *
                  MIRVALE_PROFILE_SLOT_SIZE);

// The settings before anything is read, and what each keeps when its row does not answer.
constexpr int kDefaultSettings[MIRVALE_PROFILE_SETTINGS] = {0, 1, 0, 1, 1};

void ClearBuffers(int *settings, char *texts)
{
    if (texts != nullptr) std::memset(texts, 0, MIRVALE_PROFILE_TEXT_SIZE);
    if (settings != nullptr) std::memcpy(settings, kDefaultSettings, sizeof kDefaultSettings);
}

// Rows 1 to rows of the column into slots 1 to rows of the list; the list ends at the first
// row that does not answer. Slot 0 and the slot after the last row stay zero.
void ReadList(ProfileDevice &device, int column, int rows, char *list)
{
    const std::string table = VendorOid("2.3.50.1.3.30.1.1");
    for (int row = 1; row <= rows; ++row) {
        char text[kProfileTextSize] = {};
        if (ReadProfileText(device, IndexedOid(table, {column, 1, row}).c_str(), text) == 0) return;
        char *slot = list + row * MIRVALE_PROFILE_SLOT_SIZE;
        std::memset(slot, 0, MIRVALE_PROFILE_SLOT_SIZE);
        std::memcpy(slot, text, strnlen(text, MIRVALE_PROFILE_SLOT_SIZE));
    }
}

// Column 5, rows 1 to 4: index 0 row 1, index 1 row 2 plus 1, index 2 row 3, index 3 always 1,
// index 4 row 4. Returns 0 when every row answered, else why the first one did not.
DWORD ReadSettings(ProfileDevice &device, int *settings)
{
    const std::string column = VendorOid("2.3.50.1.3.30.1.1.5");
    const struct {
        int row;
        int index;
        int add;
    } placement[] = {{1, 0, 0}, {2, 1, 1}, {3, 2, 0}, {4, 4, 0}};
    DWORD firstFailure = 0;
    for (const auto &p : placement) {
        int value = 0;
        if (ReadProfileInteger(device, IndexedOid(column, {1, p.row}).c_str(), value) == 0) {
            if (firstFailure == 0) firstFailure = device.lastFailure;
            continue;
        }
        settings[p.index] = static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(p.add));
    }
    return firstFailure;
}

}  // namespace

MIRVALE_API int GetAdvancedProfileStrings(int *settings, char *texts, char *printerName, char *brandCode,
                                          HANDLE printer)
{
    return mfpcommon::CallAtBoundary(0, [&] {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        ClearBuffers(settings, texts);
        if (settings == nullptr || texts == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        DeviceQuery query(QuestionOptions(QueryQuestion::GetAdvancedProfileStrings));
        const QueryStatus status = query.Open(printerName, brandCode, printer);
        if (status != QueryStatus::Ready) return WithQueryOpenError(query, status, 0);
        ProfileDevice device{*query.Target(), mfpaddress::IpxModeFlag(), query.Ipv6()};
        char *list1 = texts;
        char *list2 = list1 + (MIRVALE_PROFILE_LIST1_ROWS + 2) * MIRVALE_PROFILE_SLOT_SIZE;
        char *list3 = list2 + (MIRVALE_PROFILE_LIST2_ROWS + 2) * MIRVALE_PROFILE_SLOT_SIZE;
        ReadList(device, 2, MIRVALE_PROFILE_LIST1_ROWS, list1);
        ReadList(device, 3, MIRVALE_PROFILE_LIST2_ROWS, list2);
        ReadList(device, 4, MIRVALE_PROFILE_LIST3_ROWS, list3);
        // The settings are the values a caller cannot tell from defaults; their last error says
        // whether every one came from the device.
        SetLastError(ReadSettings(device, settings));
        return 1;
    });
}
