// TabPrinting: one tab printing session, from the printer's device to the caller's buffers.
#include <cstring>
#include <string>

#include "address/address_text.h"
#include "afx/afx_module.h"
#include "common/c_boundary.h"
#include "mirvale.h"
#include "mirvale_ids.h"
#include "tabprint/primary_tab_dialog.h"
#include "tabprint/tab_device_address.h"
#include "tabprint/tab_print_dialog.h"
#include "tabprint/tab_stock_query.h"
#include "tabprint/user_locale.h"
#include "common/bounded_copy.h"

using namespace mfptabprint;

namespace {

// The printer names and texts the caller hands in are read no further than this.
constexpr size_t kCallerTextMax = 4096;

std::string BoundedText(const char *text, size_t max)
{
    // This reads at most max characters, stopping earlier at a terminator; a null pointer gives
    // empty text.
    return text != nullptr ? std::string(text, strnlen(text, max)) : std::string();
}

// Runs one session. Modes 1 to 3 show CPrimaryTab, and any other mode shows CTabPrint. A failed
// query is reported but does not stop the dialog.
int RunTabPrinting(int mode, char *tabList, int *manufacturer, int *cassette, char *imageShift,
                   const char *inputTabList, const char *printerName)
{
    // This switches MFC to this module's state, so dialogs and resource strings are loaded from
    // this module.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const TabDeviceAddress address = FindTabDeviceAddress(printerName);
    const TabStockQuery query = QueryDeviceTabStock(address.text, address.ipx);
    if (query.failed)
        ::MessageBoxA(nullptr, LoadResourceText(IDS_TAB_CONNECT_FAILED), LoadResourceText(IDS_MIRVALE_ERROR_CAPTION),
                      MB_OK);
    // The pointer is into query, which lives until the function returns, so the dialogs' borrowed
    // list stays valid.
    const std::vector<DeviceTabStock> *records = query.records ? &*query.records : nullptr;

    const int manufacturerIn = manufacturer != nullptr ? *manufacturer : 0;
    const int cassetteIn = cassette != nullptr ? *cassette : 0;
    const std::string shiftIn = BoundedText(imageShift, MIRVALE_IMAGE_SHIFT_SIZE - 1);
    ImageShift shift;
    int manufacturerOut = manufacturerIn;
    int cassetteOut = cassetteIn;

    CTabPrint tabPrint;  // made for every session, whichever dialog is shown
    if (mode >= 1 && mode <= 3) {
        CPrimaryTab primary;
        primary.Initialise(mode, manufacturerIn, cassetteIn, records,
                           imageShift != nullptr ? shiftIn.c_str() : nullptr);
        primary.DoModal();  // its values count whether it ended with OK or Cancel
        manufacturerOut = primary.m_manufacturer;
        cassetteOut = primary.m_cassette;
        shift = {primary.m_imageShift, static_cast<ShiftUnit>(primary.m_unit)};
    } else {
        tabPrint.m_deviceTabStock = records;
        tabPrint.m_deviceAnswered = query.deviceAnswered ? 1 : 0;
        tabPrint.m_inputTabList = BoundedText(inputTabList, kCallerTextMax).c_str();
        tabPrint.m_inputImageShift = shiftIn.c_str();
        tabPrint.m_manufacturer = manufacturerIn;
        tabPrint.m_cassette = cassetteIn;
        const INT_PTR result = tabPrint.DoModal();
        // On OK, the new list is copied only when it is non-empty; on Cancel, the caller's input
        // list is copied back.
        if (result == IDOK) {
            if (!tabPrint.m_outputTabList.IsEmpty() && tabList != nullptr)
                mfpcommon::CopyTextBounded(tabList, MIRVALE_TAB_LIST_SIZE, tabPrint.m_outputTabList);
            manufacturerOut = tabPrint.m_manufacturer;
            cassetteOut = tabPrint.m_cassette;
        } else if (inputTabList != nullptr && tabList != nullptr) {
            mfpcommon::CopyTextBounded(tabList, MIRVALE_TAB_LIST_SIZE, inputTabList);
        }
        // The image shift is written back however the dialog ended.
        shift = {tabPrint.m_imageShift, static_cast<ShiftUnit>(tabPrint.m_unit)};
    }
    if (imageShift != nullptr)
        mfpcommon::CopyTextBounded(imageShift, MIRVALE_IMAGE_SHIFT_SIZE, FormatImageShiftText(shift).c_str());
    // Each out value is written only through a non-null pointer, and the function returns 1
    // whatever happened.
    if (cassette != nullptr) *cassette = cassetteOut;
    if (manufacturer != nullptr) *manufacturer = manufacturerOut;
    return 1;
}

}  // namespace

MIRVALE_API int TabPrinting(int mode, char *tabList, int *manufacturer, int *cassette, char *imageShift,
                            const char *inputTabList, const char *printerName)
{
    return mfpcommon::CallAtBoundary(1, [&] {
        return RunTabPrinting(mode, tabList, manufacturer, cassette, imageShift, inputTabList, printerName);
    });
}
