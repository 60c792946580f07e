// Keys, kernel objects and printers share one handle space: no value names two live objects,
// and a call given a handle of another kind, a closed handle or a made-up value fails with
// ERROR_INVALID_HANDLE and leaves every object as it was.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "../spooler/spooler_fixture.h"
#include "mfpwin.h"

namespace {

// Each test starts with one live object of each kind: a registry key, an event and a printer.
class HandleSpaceTest : public platformtest::SpoolerTest {
protected:
    void SetUp() override
    {
        InstallDriver(kDriver);
        ASSERT_EQ(AddLocalPrinter("Office", "LPT1:"), ERROR_SUCCESS);
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\HandleTest", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        // Manual-reset, so after SetEvent the zero-timeout wait in ExpectAllAlive sees it
        // signalled, and it stays that way for later checks.
        event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ASSERT_NE(event, nullptr);
        std::string name = "Office";
        ASSERT_TRUE(OpenPrinterA(name.data(), &printer, nullptr));
    }
    void TearDown() override
    {
        // Only handles that SetUp got are closed, since a failed assertion there leaves later ones
        // null.
        if (printer) ClosePrinter(printer);
        if (event) CloseHandle(event);
        if (key) RegCloseKey(key);
    }

    // Whether each object still answers through a call of its own kind.
    void ExpectAllAlive()
    {
        DWORD type = 0, size = 0;
        // A fresh key has no default value, so a valid key gives ERROR_FILE_NOT_FOUND, whereas a
        // dead handle would give ERROR_INVALID_HANDLE.
        EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
        EXPECT_TRUE(SetEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
        // A zero-size level-2 query on a live printer either succeeds or asks for a bigger buffer;
        // any other error means the handle no longer works.
        EXPECT_TRUE(GetPrinterA(printer, 2, nullptr, 0, &size) || GetLastError() == ERROR_INSUFFICIENT_BUFFER);
    }

    HKEY key = nullptr;
    HANDLE event = nullptr;
    HANDLE printer = nullptr;
};

// Every way of closing or using a handle, by kind; each must refuse the other kinds' handles.
struct Closer {
    const char *name;
    std::function<bool(HANDLE)> close;  // true when the call reported success
};

// All three take a HANDLE so one loop can try each on every object; the key closer casts back to
// HKEY.
const Closer kClosers[] = {
    {"RegCloseKey", [](HANDLE h) { return RegCloseKey(static_cast<HKEY>(h)) == ERROR_SUCCESS; }},
    {"CloseHandle", [](HANDLE h) { return CloseHandle(h) != FALSE; }},
    {"ClosePrinter", [](HANDLE h) { return ClosePrinter(h) != FALSE; }},
};

TEST_F(HandleSpaceTest, ObjectsOfEveryKindGetDistinctValues)
{
    HANDLE thread = CreateThread(
        nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // The set keeps only distinct values, so a size of 4 means no two of the four objects share a
    // value.
    std::set<HANDLE> values{static_cast<HANDLE>(key), event, printer, thread};
    EXPECT_EQ(values.size(), 4u);
    // The thread is allowed to finish before its handle is closed.
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST_F(HandleSpaceTest, AHandleOfAnotherKindIsRefusedAndNothingIsClosed)
{
    const struct {
        const char *kind;
        HANDLE handle;
        const char *ownCloser;
    } objects[] = {{"key", key, "RegCloseKey"}, {"event", event, "CloseHandle"}, {"printer", printer, "ClosePrinter"}};
    for (const auto &object : objects) {
        for (const Closer &closer : kClosers) {
            // The object's own closer is skipped because it would really close it and spoil the
            // later liveness check.
            if (std::string(closer.name) == object.ownCloser) continue;
            SCOPED_TRACE(std::string(closer.name) + " on a " + object.kind);
            // RegCloseKey reports the error as its result, not through the last error, so it is
            // checked separately.
            if (std::string(closer.name) == "RegCloseKey") {
                EXPECT_EQ(RegCloseKey(static_cast<HKEY>(object.handle)), ERROR_INVALID_HANDLE);
            } else {
                SetLastError(0xDEAD);
                EXPECT_FALSE(closer.close(object.handle));
                EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
            }
        }
    }
    ExpectAllAlive();

    // Calls that use a handle refuse one of another kind too.
    SetLastError(0xDEAD);
    // Wait, query, get and set calls are each given a handle of a kind they do not take.
    EXPECT_EQ(WaitForSingleObject(key, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0xDEAD);
    EXPECT_EQ(WaitForSingleObject(printer, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(static_cast<HKEY>(event), nullptr, nullptr, nullptr, nullptr, &size),
              ERROR_INVALID_HANDLE);
    SetLastError(0xDEAD);
    EXPECT_FALSE(GetPrinterA(key, 2, nullptr, 0, &size));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0xDEAD);
    EXPECT_FALSE(SetEvent(printer));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(HandleSpaceTest, ClosedAndMadeUpHandlesAreRefusedByEveryKind)
{
    HANDLE closedEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    ASSERT_TRUE(CloseHandle(closedEvent));
    // A handle just closed, two values never handed out, and null.
    const HANDLE bad[] = {closedEvent, reinterpret_cast<HANDLE>(0x10001), reinterpret_cast<HANDLE>(0x7FFFFFF0),
                          nullptr};
    for (HANDLE handle : bad) {
        for (const Closer &closer : kClosers) {
            SCOPED_TRACE(std::string(closer.name) + " on " + std::to_string(reinterpret_cast<uintptr_t>(handle)));
            SetLastError(0xDEAD);
            EXPECT_FALSE(closer.close(handle));
            // RegCloseKey's failure is already covered by its false result, and it sets no last
            // error to compare.
            if (std::string(closer.name) != "RegCloseKey") {
                EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
            }
        }
    }
    ExpectAllAlive();
}

TEST_F(HandleSpaceTest, PredefinedKeysKeepTheirValuesAndAreNoKernelObjects)
{
    // HKEY_LOCAL_MACHINE must equal INT32_MIN + 2 sign-extended to pointer width.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(HKEY_LOCAL_MACHINE),
              static_cast<uintptr_t>(static_cast<intptr_t>(INT32_MIN + 2)));
    SetLastError(0xDEAD);
    // A predefined key is refused as a kernel handle.
    EXPECT_FALSE(CloseHandle(HKEY_CURRENT_USER));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    HKEY software = nullptr;
    // Yet it still works as a registry root.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &software), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(software), ERROR_SUCCESS);
}

}  // namespace
