// CheckBoxPassword: asks the device's box-access table whether a password opens a box and,
// while it does not, asks the user for the password again in the BoxPassword dialog.
#include <cstring>

#include "address/ipx_mode.h"
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "dialogs/box_password.h"
#include "mirvale.h"
#include "snmpquery/box_access.h"
#include "snmpquery/device_query.h"
#include "snmpquery/question_last_error.h"
#include "snmpquery/questions/question_options.h"
#include "common/bounded_copy.h"

using namespace mfpquery;

namespace {

constexpr int kAccepted = 10;
constexpr int kCancelled = 11;
constexpr int kFailure = -1;
// The caller's password-out buffer and the dialog's text: 10 bytes.
constexpr size_t kPasswordBufferSize = 10;

// At most the first 5 characters of text, zero-filled to 10 bytes.
void CopyPasswordText(char (&buffer)[kPasswordBufferSize], const char *text)
{
    std::memset(buffer, 0, sizeof buffer);
    mfpcommon::CopyTextBounded(buffer, BoxPassword::kMaxChars + 1, text);
}

}  // namespace

MIRVALE_API int CheckBoxPassword(char *printerName, char *brandCode, char *boxNumber, char *password, char *passwordOut,
                                 HANDLE printer)
{
    return mfpcommon::CallAtBoundary(kFailure, [&] {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        long row = PasswordRow(password);
        DeviceQuery query(QuestionOptions(QueryQuestion::CheckBoxPassword));
        const QueryStatus status = query.Open(printerName, brandCode, printer);
        if (status != QueryStatus::Ready) {
            SetLastError(QueryOpenError(query, status));
            return kFailure;
        }
        const int box = ParseBoxNumber(boxNumber);
        char dialogText[kPasswordBufferSize];
        CopyPasswordText(dialogText, password);
        for (;;) {
            // One attempt on the transport of the IPX mode flag. It counts as failed only when the
            // other session could not be opened either.
            const int getStatus = query.Get(BoxAccessRowOid(row).c_str(), SendPolicy::ModeTransportOnly);
            const bool otherUsable = mfpaddress::IpxModeFlag() == 1 ? query.UdpUsable() : query.IpxUsable();
            if (getStatus != SNMP_CLASS_SUCCESS && !otherUsable) {
                SetLastError(mfpaddress::DeviceReadError(getStatus));
                return kFailure;
            }
            unsigned char bitmap[kBoxAccessBitmapSize] = {};
            unsigned long length = 0;
            if (getStatus != SNMP_CLASS_SUCCESS ||
                query.ReadOctets(bitmap, length, sizeof bitmap) != SNMP_CLASS_SUCCESS)
                length = 0;
            if (BoxIsOpened(bitmap, length, box)) {
                SetLastError(ERROR_SUCCESS);
                return kAccepted;
            }

            BoxPassword dialog(dialogText);
            const INT_PTR answer = dialog.DoModal();
            if (answer == -1) {
                SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
                return kFailure;
            }
            if (answer != IDOK) {
                SetLastError(ERROR_SUCCESS);
                return kCancelled;
            }
            char entered[kPasswordBufferSize];
            CopyPasswordText(entered, dialog.Password());
            if (passwordOut != nullptr) {
                const size_t length = std::strlen(entered);
                std::memcpy(passwordOut, entered, length + 1);
                if (length > 0) passwordOut[kPasswordBufferSize - 1] = '\0';
            }
            row = PasswordRow(entered);
            CopyPasswordText(dialogText, entered);
        }
    });
}
