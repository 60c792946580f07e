// A fresh emulated root per test, with helpers that install drivers and printers through the
// spooler's own calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfpwin.h"
#include "temp_root.h"

namespace platformtest {

// An open printer handle, closed at the end of the scope.
class OpenedPrinter {
public:
    // OpenPrinterA takes a non-const name, hence the copy; no printer defaults are passed. On
    // failure handle_ is reset to null, so get() reports the failure and the destructor closes
    // nothing.
    explicit OpenedPrinter(const std::string &name)
    {
        std::string writable = name;
        if (!OpenPrinterA(writable.data(), &handle_, nullptr)) handle_ = nullptr;
    }
    ~OpenedPrinter()
    {
        if (handle_) ClosePrinter(handle_);
    }
    // Not copyable, so each opened handle is closed once, by its single owner.
    OpenedPrinter(const OpenedPrinter &) = delete;
    OpenedPrinter &operator=(const OpenedPrinter &) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

// Gives every test its own emulated root, because gtest builds a new fixture object for each
// TEST_F. The helpers add drivers and printers through the same spooler calls the tests check.
class SpoolerTest : public ::testing::Test {
protected:
    // AddLocalPrinter and AddConnection name this driver by default, so it must be installed
    // first, e.g. with InstallDriver(kDriver).
    static constexpr const char *kDriver = "Lumora Driver";

    // Adds a version-3 driver with fixed file names and the given dependent files. An ASSERT
    // failing here returns only from this helper, and the calling test carries on.
    void InstallDriver(const std::string &name, const std::vector<std::string> &dependents = {})
    {
        // The driver structure holds non-const char pointers, so every string is a local copy that
        // stays alive until the call returns. The monitor name is an empty string, not null.
        std::string writableName = name, driverFile = "LUMDRV.DLL", dataFile = "LUMORA.GPD", configFile = "LUMUI.DLL",
                    helpFile = "LUMORA.HLP", monitor = "", datatype = "RAW";
        std::string list;
        // Each name is followed by a NUL, and one more NUL closes the list. For example, {"a",
        // "b"} gives "a\0b\0\0", and no names gives a single NUL, i.e. an empty list.
        for (const auto &file : dependents) list.append(file).push_back('\0');
        list.push_back('\0');
        // Aggregate order: version 3, name, null environment, driver, data file, config file, help
        // file, dependents, monitor, default data type.
        DRIVER_INFO_3A info{3,
                            writableName.data(),
                            nullptr,
                            driverFile.data(),
                            dataFile.data(),
                            configFile.data(),
                            helpFile.data(),
                            list.data(),
                            monitor.data(),
                            datatype.data()};
        ASSERT_TRUE(AddPrinterDriverA(nullptr, 3, reinterpret_cast<LPBYTE>(&info))) << GetLastError();
    }

    // Adds a local printer on the installed test driver; returns the error (0 on success).
    DWORD AddLocalPrinter(const std::string &name, const std::string &port, DWORD attributes = PRINTER_ATTRIBUTE_LOCAL,
                          const std::string &driver = kDriver)
    {
        // Writable copies for the non-const pointers in the level-2 structure; every other field
        // stays zero or null from the value-initialisation below.
        std::string writableName = name, writablePort = port, writableDriver = driver, comment = "by the test";
        PRINTER_INFO_2A info{};
        info.pPrinterName = writableName.data();
        info.pPortName = writablePort.data();
        info.pDriverName = writableDriver.data();
        info.pComment = comment.data();
        info.Attributes = attributes;
        // A null server name adds the printer on the local machine.
        HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
        // Returns the error instead of asserting, so tests can also expect an add to fail.
        // GetLastError is read before any other call can change it.
        if (!handle) return GetLastError();
        // The handle is needed only to create the printer, so it is closed at once.
        ClosePrinter(handle);
        return ERROR_SUCCESS;
    }

    // Adds a printer connection \\server\share with its port and driver.
    void AddConnection(const std::string &name, const std::string &port, DWORD attributes = 0)
    {
        std::string writableName = name, writablePort = port, driver = kDriver;
        // The connection is added first, then opened under the same name, and finally given its
        // port and driver through SetPrinterA.
        ASSERT_TRUE(AddPrinterConnectionA(writableName.data())) << GetLastError();
        // The printer is closed on scope exit, including the early returns of a failed ASSERT.
        OpenedPrinter printer(name);
        ASSERT_NE(printer.get(), nullptr);
        PRINTER_INFO_2A info{};
        info.pPortName = writablePort.data();
        info.pDriverName = driver.data();
        info.Attributes = attributes;
        // Command 0 asks SetPrinterA to store the level-2 fields rather than act on the printer.
        ASSERT_TRUE(SetPrinterA(printer.get(), 2, reinterpret_cast<LPBYTE>(&info), 0)) << GetLastError();
    }

    // Emulated root for this test; paths under it are built from root_.Path().
    mfptest::TempRoot root_;
};

// Reads a packed record with the required-size protocol.
template <typename Call> std::vector<BYTE> ReadPacked(Call call)
{
    // The first call, with no buffer and size 0, must fail with ERROR_INSUFFICIENT_BUFFER and
    // report the size it needs. The second call gets exactly that size. EXPECT is used rather than
    // ASSERT, so a failure still returns a buffer.
    DWORD needed = 0;
    EXPECT_FALSE(call(nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    std::vector<BYTE> buffer(needed);
    // needed serves both as the size passed in and as the out-parameter.
    EXPECT_TRUE(call(buffer.data(), needed, &needed)) << GetLastError();
    return buffer;
}

// Maps a null string to "<null>", so expectations never build a std::string from null and a null
// shows readably in a failure.
inline std::string Text(LPCSTR text) { return text ? text : "<null>"; }

}  // namespace platformtest
