// mfpctl: administration of the emulated Windows root and calls of the libraries' exports.
#include <cstring>
#include <iostream>

#include "common/build_config.h"
#include "command.h"
#include "mfpwin.h"

using namespace mfpctl;

// Each command name is padded to twelve columns, with at least one space. For example, "port" (4
// characters) gets 8 spaces, so summaries start at column 15 for names of up to 11 characters.
static void PrintOverview(std::ostream &out)
{
    out << "usage: mfpctl <command> [arguments]\n"
           "\n"
           "The emulated Windows root is the directory named by MFP_ROOT\n"
           "(default: $XDG_DATA_HOME/mfp, else ~/.local/share/mfp).\n"
           "\n"
           "commands:\n";
    for (const auto &group : Groups())
        out << "  " << group.name << std::string(12 - std::min<size_t>(11, std::strlen(group.name)), ' ')
            << group.summary << "\n";
    out << "\n"
           "'mfpctl help <command>' shows a command's usage.\n"
           "exit codes: 0 done (or yes), 1 failed, 2 wrong usage, 3 no.\n";
}

int main(int argc, char **argv)
{
    // argv[0] is dropped, so args holds the command word and its arguments.
    Arguments args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintOverview(std::cerr);
        return kExitUsage;
    }
    const std::string word = args.front();
    // Version and help are answered before any root check, so they work without a usable root.
    if (word == "--version" || word == "version") {
        std::cout << "mfpctl " << MFP_VERSION << "\nvendor prefix " << MFP_VENDOR_OID << "\n";
        return kExitOk;
    }
    if (word == "help" || word == "--help" || word == "-h") {
        if (args.size() > 1) {
            for (const auto &group : Groups())
                if (args[1] == group.name) {
                    std::cout << group.usage;
                    return kExitOk;
                }
            std::cerr << "mfpctl: unknown command '" << args[1] << "'\n";
            return kExitUsage;
        }
        PrintOverview(std::cout);
        return kExitOk;
    }
    for (const auto &group : Groups()) {
        if (word != group.name) continue;
        char problem[1024];
        // The root is checked only once the word matches a command; a bad root fails every command
        // with kExitFailure.
        if (!MfpCheckRootA(problem, sizeof problem)) {
            std::cerr << "mfpctl: " << problem << "\n";
            return kExitFailure;
        }
        // The command gets its arguments without its own name.
        return group.run(Arguments(args.begin() + 1, args.end()));
    }
    std::cerr << "mfpctl: unknown command '" << word << "'\n\n";
    PrintOverview(std::cerr);
    return kExitUsage;
}
