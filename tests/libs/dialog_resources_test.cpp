// Every dialog export called many times over, the dialogs cancelled as a user would: whatever a
// dialog loads (the pictures of its template, its controls, its windows) is freed when it is
// destroyed, so the process's drawing objects, windows and heap stay where they were.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "box_fixture.h"
#include "mfpwin.h"
#include "mirvale_library.h"
#include "scripted_user.h"
#include "tolsen.h"

using namespace libstest;

namespace {

const std::string kDeptColumn = "2.3.50.1.3.21.4.1.2.1";

struct DialogExport {
    const char *name;
    std::function<void()> call;
};

struct Holdings {
    DWORD drawingObjects;
    DWORD windows;
    size_t heapBytes;
};

Holdings Now()
{
    return {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS),
            mallinfo2().uordblks};
}

class DialogResourcesTest : public DeviceTest {
protected:
    std::vector<DialogExport> Exports()
    {
        const LoadedLibrary &mirvale = mirvale_.Library();
        return {
            {"ScheduleDateTime",
             [&] {
                 char display[512], stamp[16];
                 mirvale.Find<int (*)(char *, char *, int)>("ScheduleDateTime")(display, stamp, 1);
             }},
            {"ScheduleDateTime16",
             [&] {
                 char display[512], stamp[16];
                 mirvale.Find<int (*)(char *, char *)>("ScheduleDateTime16")(display, stamp);
             }},
            {"ValidateDepartmentCode",
             [&] {
                 char code[16] = "123";
                 mirvale.Find<int (*)(char *)>("ValidateDepartmentCode")(code);
             }},
            {"ValidateDIN",
             [&] {
                 char din[16] = "1";
                 mirvale.Find<int (*)(char *)>("ValidateDIN")(din);
             }},
            {"ValidateDIN1",
             [&] {
                 char *din = nullptr;
                 mirvale.Find<int (*)(char **)>("ValidateDIN1")(&din);
             }},
            {"IsValidDeptCodeQnt",
             [&] {
                 char printer[] = "Office", brand[] = "0", code[16] = "12345";
                 mirvale.Find<int (*)(char *, char *, char *, HANDLE)>("IsValidDeptCodeQnt")(printer, brand, code,
                                                                                             nullptr);
             }},
            {"CheckBoxPassword",
             [&] {
                 char printer[] = "Office", brand[] = "0", box[] = "0", password[] = "12345", out[16] = {};
                 mirvale.Find<int (*)(char *, char *, char *, char *, char *, HANDLE)>("CheckBoxPassword")(
                     printer, brand, box, password, out, nullptr);
             }},
            {"IsGalvaneUser",
             [&] {
                 char user[256] = {}, password[256] = {}, printer[] = "Office";
                 mirvale.Find<int (*)(char *, char *, char *, void *, unsigned int)>("IsGalvaneUser")(
                     user, password, printer, nullptr, 0);
             }},
            {"TabPrinting (tab printing dialog)",
             [&] {
                 char tabList[MIRVALE_TAB_LIST_SIZE] = {}, shift[MIRVALE_IMAGE_SHIFT_SIZE] = "13mm";
                 int manufacturer = 0, cassette = 0;
                 mirvale.Find<decltype(&TabPrinting)>("TabPrinting")(0, tabList, &manufacturer, &cassette, shift,
                                                                     "3I,5", "Office");
             }},
            {"TabPrinting (primary tab dialog)",
             [&] {
                 char tabList[MIRVALE_TAB_LIST_SIZE] = {}, shift[MIRVALE_IMAGE_SHIFT_SIZE] = "13mm";
                 int manufacturer = 0, cassette = 0;
                 mirvale.Find<decltype(&TabPrinting)>("TabPrinting")(1, tabList, &manufacturer, &cassette, shift, "",
                                                                     "Office");
             }},
            {"GetInserterPaperSelected",
             [&] {
                 int size = 0, faceDown = 0;
                 mirvale.Find<int (*)(int *, int *, int)>("GetInserterPaperSelected")(&size, &faceDown, 1);
             }},
            {"GetQX4DeviceCfg",
             [&] {
                 TOLSEN_DEVICE_CONFIG record{};
                 std::memcpy(record.printerName, "Nobody", 7);
                 tolsen_.Find<int (*)(TOLSEN_DEVICE_CONFIG *, HANDLE)>("GetQX4DeviceCfg")(&record, nullptr);
             }},
        };
    }

    LoadedLibrary tolsen_{"libtolsen.so"};
};

TEST_F(DialogResourcesTest, ManyCallsOfEveryDialogExportHoldNothing)
{
    // The device knows no department code and no box password, so those dialogs open too.
    mfptest::DevSim device(VendorLine(kDeptColumn + ".12345", "2", "-1") + BoxAccessLine(12346, "00"));
    // Dialogs are cancelled, message boxes confirmed.
    ScriptedUser user([](HWND window, const MFP_MODAL_INFO &info) {
        if (info.kind == MFP_MODAL_MESSAGEBOX)
            MfpAutomationPressEnter(window);
        else
            MfpAutomationPressEscape(window);
    });
    constexpr int kCalls = 200;
    // Allowance for the heap's own bookkeeping: an export that runs a worker thread moves up to
    // about 130 KB between the allocator's arenas, however many calls it makes. A dialog that
    // kept one template's pictures per call would hold about 9 KB a call, 1.8 MB here.
    constexpr size_t kHeapAllowance = 320 * 1024;
    for (const DialogExport &entry : Exports()) {
        // The first calls fill the caches that live as long as the process (resources, fonts).
        for (int i = 0; i < 3; ++i) entry.call();
        const size_t shownBefore = user.Shown().size();
        const Holdings before = Now();
        for (int i = 0; i < kCalls; ++i) entry.call();
        const Holdings after = Now();
        EXPECT_GE(user.Shown().size(), shownBefore + kCalls) << entry.name << " showed no dialog";
        EXPECT_EQ(after.drawingObjects, before.drawingObjects) << entry.name;
        EXPECT_EQ(after.windows, before.windows) << entry.name;
        EXPECT_LT(after.heapBytes, before.heapBytes + kHeapAllowance)
            << entry.name << ": the heap grew by " << after.heapBytes - before.heapBytes << " bytes";
    }
}

// The count itself: a bitmap made is counted until it is deleted, stock objects never are, and
// only the calling process is answered.
TEST(GuiResources, CountsLiveDrawingObjectsAndWindows)
{
    const DWORD objects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const uint32_t pixel = 0;
    HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, &pixel);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objects + 1);
    GetStockObject(DEFAULT_GUI_FONT);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objects + 1);
    DeleteObject(bitmap);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objects);

    const DWORD windows = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), windows + 1);
    DestroyWindow(window);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), windows);

    SetLastError(0);
    EXPECT_EQ(GetGuiResources(reinterpret_cast<HANDLE>(static_cast<intptr_t>(1234)), GR_GDIOBJECTS), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
