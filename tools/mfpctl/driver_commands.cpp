// mfpctl driver add: installs a printer driver record (and copies given driver files).
#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

#include "printer_access.h"
#include "command.h"
#include "registry_value.h"

using namespace mfpctl;

namespace {

const char *const kUsage =
    "usage:\n"
    "  mfpctl driver add NAME [--driver-file FILE] [--data-file FILE] [--config-file FILE]\n"
    "                         [--help-file FILE] [--dependent FILE]... [--monitor NAME]\n"
    "                         [--datatype TYPE] [--version N]\n"
    "      Installs the driver for the environment \"Windows x64\". A FILE given with a directory\n"
    "      is copied into the driver directory; a bare name is recorded as it is.\n"
    "      Defaults: --driver-file UNIDRV.DLL, --config-file UNIDRVUI.DLL, --help-file UNIDRV.HLP,\n"
    "      --datatype RAW, --version 3.\n"
    "  mfpctl driver directory\n"
    "      Prints the driver directory.\n";

int Run(const Arguments &args);

const CommandGroup kGroup{"driver", "printer drivers", kUsage, Run};
MFPCTL_COMMAND_GROUP(kGroup);

// Parses the options over the defaults and checks that each file given with a directory exists. It
// then builds a level-3 driver record whose string pointers refer to these local strings, so they
// must outlive AddPrinterDriverA.
int Add(Arguments args)
{
    std::string driverFile = "UNIDRV.DLL", dataFile, configFile = "UNIDRVUI.DLL", helpFile = "UNIDRV.HLP", monitor,
                datatype = "RAW", version = "3", dependent;
    TakeOption(args, "--driver-file", driverFile);
    TakeOption(args, "--data-file", dataFile);
    TakeOption(args, "--config-file", configFile);
    TakeOption(args, "--help-file", helpFile);
    TakeOption(args, "--monitor", monitor);
    TakeOption(args, "--datatype", datatype);
    TakeOption(args, "--version", version);
    std::string dependentFiles;
    // Copies of the option values taken so far, paired with their option names, for the existence
    // check; dependents are appended as they are taken.
    std::vector<std::pair<std::string, std::string>> given = {{"--driver-file", driverFile},
                                                              {"--data-file", dataFile},
                                                              {"--config-file", configFile},
                                                              {"--help-file", helpFile}};
    // Each dependent is appended with a NUL, and a final NUL closes the list: --dependent a.dll
    // --dependent b.dll gives "a.dll\0b.dll\0\0"; with none the list is a lone NUL.
    while (TakeOption(args, "--dependent", dependent)) {
        dependentFiles.append(dependent).push_back('\0');
        given.emplace_back("--dependent", dependent);
    }
    dependentFiles.push_back('\0');
    // Once the options are taken, exactly the NAME must be left; a second leftover word is
    // reported as unexpected.
    if (args.size() != 1)
        return UsageError(kGroup, args.empty() ? "driver add needs a NAME" : "unexpected argument '" + args[1] + "'");
    // A file given with a directory is copied: say which one is missing before anything is done.
    for (const auto &[option, file] : given) {
        std::error_code error;
        // Only a path containing '/' or '\' is checked; a bare name such as the default
        // UNIDRV.DLL, or an empty --data-file, passes untouched.
        if (file.find_first_of("/\\") != std::string::npos && !std::filesystem::is_regular_file(file, error))
            return Failure(option + " " + file + ": no such file");
    }
    std::string name = args[0];
    DRIVER_INFO_3A info{};
    // A --version that is not a number stops the command before anything is installed.
    if (!ParseDword(version, info.cVersion)) return UsageError(kGroup, "--version takes a number");
    info.pName = name.data();
    info.pDriverPath = driverFile.data();
    info.pDataFile = dataFile.data();
    info.pConfigFile = configFile.data();
    info.pHelpFile = helpFile.data();
    info.pDependentFiles = dependentFiles.data();
    info.pMonitorName = monitor.data();
    info.pDefaultDataType = datatype.data();
    if (!AddPrinterDriverA(nullptr, 3, reinterpret_cast<LPBYTE>(&info)))
        return Failure("cannot add the driver " + name + ": " + DescribeError(GetLastError()));
    std::cout << "added driver " << name << "\n";
    return kExitOk;
}

// Asks at level 1 with no server or environment named; the lambda fits GetPrinterDriverDirectoryA
// to ReadPacked's buffer, size and needed-size arguments, and the buffer is printed as a
// NUL-terminated path.
int Directory(const Arguments &args)
{
    if (!args.empty()) return UsageError(kGroup, "driver directory takes no arguments");
    std::vector<BYTE> buffer;
    if (!ReadPacked(
            [](LPBYTE d, DWORD s, LPDWORD n) { return GetPrinterDriverDirectoryA(nullptr, nullptr, 1, d, s, n); },
            buffer))
        return Failure("cannot find the driver directory: " + DescribeError(GetLastError()));
    std::cout << reinterpret_cast<const char *>(buffer.data()) << "\n";
    return kExitOk;
}

int Run(const Arguments &args)
{
    if (args.empty()) return UsageError(kGroup, "driver needs a subcommand");
    // The words after the subcommand go to it, so "driver add X" hands Add just "X" and its
    // options.
    const Arguments rest(args.begin() + 1, args.end());
    if (args[0] == "add") return Add(rest);
    if (args[0] == "directory") return Directory(rest);
    return UsageError(kGroup, "unknown driver subcommand '" + args[0] + "'");
}

}  // namespace
