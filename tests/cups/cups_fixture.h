// A private CUPS server and a fresh root for one test, with what the tests read back from the
// root: printer records, printer data, standard TCP/IP ports, and the registry's change number
// (which moves with every write, so "nothing written" can be checked).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cups_daemon.h"
#include "temp_root.h"
#include "tool_run.h"

namespace cupstest {

struct PrinterView {
    std::string port, driver, comment, location;
};

class CupsSyncTest : public testing::Test {
protected:
    void SetUp() override;

    // mfpctl cups sync --server <the private server> with the extra arguments.
    mfptest::ToolRun Sync(const std::vector<std::string> &extra = {}) const;
    // lpadmin on the private server; fails the test when lpadmin fails.
    void Lpadmin(const std::vector<std::string> &args) const;

    static std::optional<PrinterView> Printer(const std::string &name);
    static std::optional<std::string> PrinterData(const std::string &printer, const std::string &value);
    // A value of a standard TCP/IP port as text (numbers in decimal); nullopt when missing.
    static std::optional<std::string> PortValue(const std::string &port, const std::string &value);
    static bool PortExists(const std::string &port);
    // The registry's change number: it moves with every write transaction of any process.
    static int64_t ChangeNumber();

    mfptest::TempRoot root_;
    std::unique_ptr<mfptest::CupsDaemon> cups_;
};

}  // namespace cupstest
