// No exception crosses the platform's C interface: with each allocation of a call failing in
// turn, representative entry points of every area either succeed or end with their failure
// result and ERROR_NOT_ENOUGH_MEMORY, and the process goes on working. (The RPC calls allocate
// with malloc only, so no allocation of theirs can throw.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../resources/fixtures/fixture_ids.h"
#include "../spooler/spooler_fixture.h"
#include "injection/failing_allocator.h"
#include "mfpwin.h"

using mfptest::FailEachAllocation;

namespace {

// The resource fixture library is built beside the tests, so it is found relative to the build
// directory.
std::string ResourceFixturePath()
{
    return (mfptest::BuildDir() / "tests/fixtures/libmfp_resource_fixture.so").string();
}

// A failed call of an entry point that reports failure through its result and the last error.
void ExpectOutOfMemory(bool failed)
{
    // Only failures are checked; a call that succeeded under a given failing allocation needs no
    // error code.
    if (failed) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    }
}

class CallBoundaryTest : public platformtest::SpoolerTest {
protected:
    void SetUp() override
    {
        // Selects the headless front end so the window calls below run without a display.
        setenv("MFP_UI", "headless", 1);
        // Every test starts with a driver and an "Office" printer, which the spooler test needs.
        InstallDriver(kDriver);
        ASSERT_EQ(AddLocalPrinter("Office", "LPT1:"), ERROR_SUCCESS);
    }
};

TEST_F(CallBoundaryTest, RegistryReturnsOutOfMemory)
{
    LSTATUS status = ERROR_SUCCESS;
    HKEY key = nullptr;
    // The first callable makes the call, and the second checks that one outcome and releases
    // whatever it created. The helper's result must be positive.
    EXPECT_GT(FailEachAllocation(
                  [&] {
                      status = RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Boundary\\Deep", 0, nullptr, 0,
                                               KEY_ALL_ACCESS, nullptr, &key, nullptr);
                  },
                  [&] {
                      // A created key is closed before the next run, so no handle piles up across
                      // runs.
                      if (status == ERROR_SUCCESS) {
                          EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
                      } else {
                          // Registry calls return their error as the status rather than through
                          // the last error, so the status itself is compared.
                          EXPECT_EQ(status, ERROR_NOT_ENOUGH_MEMORY);
                      }
                  }),
              0);
    // Opening the key afterwards shows the registry still works after all the injected failures.
    HKEY again = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Boundary\\Deep", 0, KEY_READ, &again), ERROR_SUCCESS);
    RegCloseKey(again);
}

TEST_F(CallBoundaryTest, KernelObjectsFailWithOutOfMemory)
{
    HANDLE event = nullptr;
    EXPECT_GT(FailEachAllocation(
                  [&] {
                      // Puts a last error in place that the call must overwrite, so a value left
                      // over from an earlier run cannot satisfy ExpectOutOfMemory.
                      SetLastError(0xDEAD);
                      event = CreateEventA(nullptr, TRUE, FALSE, "boundary-event");
                  },
                  [&] {
                      ExpectOutOfMemory(event == nullptr);
                      if (event) {
                          EXPECT_TRUE(CloseHandle(event));
                      }
                  }),
              0);
    HANDLE thread = nullptr;
    EXPECT_GT(FailEachAllocation(
                  [&] {
                      SetLastError(0xDEAD);
                      // The thread body allocates nothing and exits at once; only the creation is
                      // under test.
                      thread = CreateThread(
                          nullptr, 0, [](LPVOID) -> DWORD { return 7; }, nullptr, 0, nullptr);
                  },
                  [&] {
                      ExpectOutOfMemory(thread == nullptr);
                      if (!thread) return;
                      // Waits up to five seconds for the thread to end before closing it, so no
                      // thread outlives the run.
                      EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
                      EXPECT_TRUE(CloseHandle(thread));
                  }),
              0);
}

TEST_F(CallBoundaryTest, SpoolerFailsWithOutOfMemory)
{
    HANDLE printer = nullptr;
    BOOL opened = FALSE;
    std::string name = "Office";
    EXPECT_GT(FailEachAllocation(
                  [&] {
                      SetLastError(0xDEAD);
                      // OpenPrinterA takes a mutable name, hence the std::string and data().
                      opened = OpenPrinterA(name.data(), &printer, nullptr);
                  },
                  [&] {
                      ExpectOutOfMemory(!opened);
                      if (opened) {
                          EXPECT_TRUE(ClosePrinter(printer));
                      }
                  }),
              0);
    platformtest::OpenedPrinter office("Office");
    ASSERT_NE(office.get(), nullptr);
    DWORD status = ERROR_SUCCESS;
    std::string value = "on";
    EXPECT_GT(FailEachAllocation(
                  [&] {
                      // The size 3 covers "on" and its terminator; the API's non-const value-name
                      // parameter forces the const_cast.
                      status = SetPrinterDataA(office.get(), const_cast<LPSTR>("Mode"), REG_SZ,
                                               reinterpret_cast<LPBYTE>(value.data()), 3);
                  },
                  [&] {
                      // Like the registry, SetPrinterDataA reports failure as its returned status.
                      if (status != ERROR_SUCCESS) {
                          EXPECT_EQ(status, static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
                      }
                  }),
              0);
}

TEST_F(CallBoundaryTest, WindowsFailWithOutOfMemory)
{
    HWND window = nullptr;
    EXPECT_GT(FailEachAllocation(
                  [&] {
                      SetLastError(0xDEAD);
                      window =
                          CreateWindowExA(0, WC_EDITA, "text", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
                  },
                  [&] {
                      ExpectOutOfMemory(window == nullptr);
                      if (window) {
                          EXPECT_TRUE(DestroyWindow(window));
                      }
                  }),
              0);
    HWND edit = CreateWindowExA(0, WC_EDITA, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    BOOL set = FALSE;
    EXPECT_GT(FailEachAllocation(
                  [&] {
                      SetLastError(0xDEAD);
                      // A text this long cannot fit in a small inline buffer, so setting it has to
                      // allocate and there is a failure to inject.
                      set = SetWindowTextA(edit, "a longer text than any small-string buffer holds");
                  },
                  [&] { ExpectOutOfMemory(!set); }),
              0);
    DestroyWindow(edit);
}

TEST_F(CallBoundaryTest, ModulesAndResourcesFailWithOutOfMemory)
{
    const std::string path = ResourceFixturePath();
    HMODULE module = nullptr;
    EXPECT_GT(FailEachAllocation(
                  [&] {
                      SetLastError(0xDEAD);
                      module = LoadLibraryA(path.c_str());
                  },
                  [&] {
                      ExpectOutOfMemory(module == nullptr);
                      if (module) {
                          EXPECT_TRUE(FreeLibrary(module));
                      }
                  }),
              0);
    // The library is loaded again without injection, so the string load alone is tested.
    module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr);
    int length = 0;
    char text[64];
    EXPECT_GT(FailEachAllocation(
                  [&] {
                      SetLastError(0xDEAD);
                      // LoadStringA returns 0 when it fails, which is the failure
                      // ExpectOutOfMemory looks for.
                      length = LoadStringA(module, IDS_GREETING, text, sizeof text);
                  },
                  [&] { ExpectOutOfMemory(length == 0); }),
              0);
    // The same string loads normally afterwards, so nothing the failed attempts touched stays
    // broken.
    EXPECT_GT(LoadStringA(module, IDS_GREETING, text, sizeof text), 0);
    FreeLibrary(module);
}

TEST_F(CallBoundaryTest, SecurityAndCodePagesFailWithOutOfMemory)
{
    HANDLE token = nullptr;
    BOOL opened = FALSE;
    EXPECT_GT(FailEachAllocation(
                  [&] {
                      SetLastError(0xDEAD);
                      opened = OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
                  },
                  [&] {
                      ExpectOutOfMemory(!opened);
                      if (opened) {
                          EXPECT_TRUE(CloseHandle(token));
                      }
                  }),
              0);

    const char polish[] = "Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb9 ja\xbc\xf1";  // in code page 1250
    WCHAR wide[64];
    int converted = 0;
    EXPECT_GT(FailEachAllocation(
                  [&] {
                      SetLastError(0xDEAD);
                      // A length of -1 converts through the terminator and counts it.
                      converted = MultiByteToWideChar(1250, 0, polish, -1, wide, 64);
                  },
                  [&] { ExpectOutOfMemory(converted == 0); }),
              0);
    // Code page 1250 is single-byte, so each byte gives one UTF-16 unit. The terminator is
    // included, so the count equals sizeof polish.
    EXPECT_EQ(MultiByteToWideChar(1250, 0, polish, -1, wide, 64), static_cast<int>(sizeof polish));
}

}  // namespace
