// mfpctl cups sync against a real cupsd: queues added, changed and deleted with lpadmin become,
// change and lose their printers; every kind of device URI; the community of CUPS' snmp.conf;
// what the sync did not make is never touched; a sync with nothing to do writes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "cups_fixture.h"
#include "mfpwin.h"

using testing::HasSubstr;

using mfptest::MfpctlCommand;
using mfptest::RunCommandLine;
using mfptest::RunMfpctl;
using mfptest::ShellQuote;
using mfptest::ToolRun;

namespace cupstest {

namespace {

// A PostScript description whose NickName CUPS reports as the queue's make and model.
void WritePpd(const std::filesystem::path &path, const std::string &nickName)
{
    // A temporary file stream: the file is complete and closed when the function returns, before
    // lpadmin -P reads it.
    std::ofstream out(path);
    // Only the NickName line varies; the expected driver strings in the tests are exactly the text
    // passed here.
    out << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"LUMORA.PPD\"\n*Manufacturer: \"VARNAK\"\n"
           "*Product: \"(Lumora)\"\n*ModelName: \"VARNAK Lumora\"\n*ShortNickName: \"VARNAK Lumora\"\n"
        << "*NickName: \"" << nickName << "\"\n"
        << "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
           "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
           "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 "
           "842]>>setpagedevice\"\n"
           "*CloseUI: *PageSize\n*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n"
           "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n";
}

// The result code mfpctl resolve reports for a printer.
std::string ResolveResult(const std::string &printer)
{
    // Runs a separate mfpctl process against the test's root, so it sees only what the sync has
    // already written.
    const ToolRun run = RunMfpctl({"resolve", printer});
    const size_t at = run.output.find("result ");
    return at == std::string::npos ? run.output : run.output.substr(at + 7, run.output.find('\n', at) - at - 7);
}

}  // namespace

// Checks what each device URI scheme becomes as a port, and what mfpctl resolve then makes of that
// printer.
TEST_F(CupsSyncTest, EveryKindOfDeviceUriBecomesThePortTheResolverReads)
{
    // -D and -L become the printer's comment and location. -E enables the queue and makes it
    // accept jobs.
    Lpadmin({"-p", "Raw", "-v", "socket://127.0.0.1:9100", "-D", "2nd floor", "-L", "Room 5", "-E"});
    Lpadmin({"-p", "RawOther", "-v", "socket://127.0.0.1:9101", "-E"});
    Lpadmin({"-p", "Lpr", "-v", "lpd://127.0.0.2/queue1", "-E"});
    // A host name, not an address: the port is named after the name and stores it as HostName,
    // leaving IPAddress empty.
    Lpadmin({"-p", "Named", "-v", "socket://localhost", "-E"});
    // The ipp and ipps schemes become http and https URL ports. The http URI below is kept as it
    // is.
    Lpadmin({"-p", "Ipp", "-v", "ipp://127.0.0.3:631/ipp/print", "-E"});
    Lpadmin({"-p", "Ipps", "-v", "ipps://127.0.0.4/ipp/print", "-E"});
    Lpadmin({"-p", "Web", "-v", "http://127.0.0.5:631/printers/x", "-E"});
    // usb and dnssd URIs have no network host, so they get a fixed per-scheme port name, and
    // resolve reports 10 instead of 0 for them.
    Lpadmin({"-p", "Usb", "-v", "usb://VARNAK/Lumora?serial=1", "-E"});
    Lpadmin({"-p", "Dnssd", "-v", "dnssd://Lumora._ipp._tcp.local/", "-E"});

    const ToolRun run = Sync();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // One added queue for each of the nine lpadmin calls above.
    EXPECT_THAT(run.output, HasSubstr("9 added"));

    const struct {
        const char *printer, *port, *resolved;
    } expected[] = {
        {"Raw", "IP_127.0.0.1", "0"},
        {"RawOther", "IP_127.0.0.1_1", "0"},
        {"Lpr", "IP_127.0.0.2", "0"},
        {"Named", "IP_localhost", "0"},
        {"Ipp", "http://127.0.0.3:631/ipp/print", "0"},
        {"Ipps", "https://127.0.0.4/ipp/print", "0"},
        {"Web", "http://127.0.0.5:631/printers/x", "0"},
        {"Usb", "CUPS usb device", "10"},
        {"Dnssd", "CUPS dnssd device", "10"},
    };
    // SCOPED_TRACE puts the printer name in every failure inside this iteration.
    for (const auto &e : expected) {
        SCOPED_TRACE(e.printer);
        const auto printer = Printer(e.printer);
        ASSERT_TRUE(printer.has_value());
        EXPECT_EQ(printer->port, e.port);
        EXPECT_EQ(ResolveResult(e.printer), e.resolved);
    }
    EXPECT_EQ(Printer("Raw")->comment, "2nd floor");
    EXPECT_EQ(Printer("Raw")->location, "Room 5");
    // Raw was made without a PPD, and the driver expected for it is "Local Raw Printer".
    EXPECT_EQ(Printer("Raw")->driver, "Local Raw Printer");
    EXPECT_EQ(PortValue("IP_127.0.0.1", "IPAddress"), "127.0.0.1");
    // The raw socket port expects Protocol 1 here, and the lpd port below expects 2. With no port
    // in the lpd URI, the port number is 515, the standard LPD port.
    EXPECT_EQ(PortValue("IP_127.0.0.1", "Protocol"), "1");
    EXPECT_EQ(PortValue("IP_127.0.0.1_1", "PortNumber"), "9101");
    EXPECT_EQ(PortValue("IP_127.0.0.2", "Protocol"), "2");
    EXPECT_EQ(PortValue("IP_127.0.0.2", "Queue"), "queue1");
    EXPECT_EQ(PortValue("IP_127.0.0.2", "PortNumber"), "515");
    EXPECT_EQ(PortValue("IP_localhost", "HostName"), "localhost");
    // Empty, not missing: the port value exists but holds no address, since the URI named a host.
    EXPECT_EQ(PortValue("IP_localhost", "IPAddress"), "");
    // The resolver's answers for the URL ports: the host of the URL.
    EXPECT_THAT(RunMfpctl({"resolve", "Ipp"}).output, HasSubstr("address 127.0.0.3"));
    // A name-only port still resolves with result 0, so the empty IPAddress above does not stop
    // the resolver.
    EXPECT_THAT(RunMfpctl({"resolve", "Named"}).output, HasSubstr("result 0"));
}

TEST_F(CupsSyncTest, QueuesAddedChangedAndDeletedWithLpadminFollowInTheRoot)
{
    // The PPD lives in the test's temporary root, so it is removed with it.
    const std::filesystem::path ppd = root_.Path() / "lumora.ppd";
    WritePpd(ppd, "VARNAK Lumora 940 PS");
    Lpadmin({"-p", "Office", "-v", "socket://127.0.0.1", "-D", "old", "-E"});
    Lpadmin({"-p", "Lab", "-v", "socket://127.0.0.1", "-E"});
    ASSERT_EQ(Sync().exitCode, 0);
    ASSERT_TRUE(Printer("Office").has_value());
    EXPECT_EQ(Printer("Lab")->port, "IP_127.0.0.1");

    // Changes URI, description, location and PPD in one call, so one sync must report all four
    // fields as changed.
    Lpadmin({"-p", "Office", "-v", "lpd://127.0.0.9/q", "-D", "new", "-L", "Hall", "-P", ppd.string()});
    // --json makes the output list the changed fields, in the order port, driver, comment,
    // location.
    ToolRun run = Sync({"--json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output,
                HasSubstr("{\"name\": \"Office\", \"action\": \"updated\", \"port\": \"IP_127.0.0.9\", \"driver\": "
                          "\"VARNAK Lumora 940 PS\", \"changed\": [\"port\", \"driver\", \"comment\", \"location\"]"));
    const auto office = Printer("Office");
    EXPECT_EQ(office->port, "IP_127.0.0.9");
    EXPECT_EQ(office->driver, "VARNAK Lumora 940 PS");
    EXPECT_EQ(office->comment, "new");
    EXPECT_EQ(office->location, "Hall");
    // The driver was made, without files of its own.
    EXPECT_EQ(RunMfpctl({"printer", "show", "Office"}).exitCode, 0);
    EXPECT_TRUE(PortExists("IP_127.0.0.1")) << "Lab still prints there";

    Lpadmin({"-x", "Lab"});
    run = Sync();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("removed Lab"));
    EXPECT_FALSE(Printer("Lab").has_value());
    EXPECT_FALSE(PortExists("IP_127.0.0.1")) << "no printer uses it any more";
    EXPECT_TRUE(PortExists("IP_127.0.0.9"));
}

TEST_F(CupsSyncTest, NewPrintersGetTheCommunityOfSnmpConfAndAnAdministratorsOwnIsKept)
{
    Lpadmin({"-p", "Office", "-v", "socket://127.0.0.1", "-E"});
    Lpadmin({"-p", "Lab", "-v", "socket://127.0.0.2", "-E"});
    ASSERT_EQ(Sync().exitCode, 0);
    // With no snmp.conf in the server's configuration, the community falls back to "public".
    EXPECT_EQ(PrinterData("Office", "SNMP Community"), "public") << "no snmp.conf: the default";

    cups_->SetSnmpCommunity("campus");
    ASSERT_EQ(Sync().exitCode, 0);
    EXPECT_EQ(PrinterData("Office", "SNMP Community"), "campus");
    // The community is written to the sync-made port as well as to the printer data.
    EXPECT_EQ(PortValue("IP_127.0.0.1", "SNMP Community"), "campus");

    // An administrator's own value on Lab: later syncs must not overwrite it.
    ASSERT_EQ(RunMfpctl({"printer", "data", "set", "Lab", "SNMP Community", "REG_SZ", "private"}).exitCode, 0);
    cups_->SetSnmpCommunity("other");
    const ToolRun run = Sync();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Office still carries the sync's value, so it follows the new snmp.conf. Lab keeps "private"
    // and is reported as unchanged.
    EXPECT_EQ(PrinterData("Office", "SNMP Community"), "other");
    EXPECT_EQ(PrinterData("Lab", "SNMP Community"), "private");
    EXPECT_THAT(run.output, HasSubstr("unchanged Lab"));
}

TEST_F(CupsSyncTest, HandMadePrintersPortsAndDriversAreNeverTouched)
{
    // Makes a driver, port and printer with mfpctl directly, none of them by a sync.
    ASSERT_EQ(RunMfpctl({"driver", "add", "Lumora PCL"}).exitCode, 0);
    ASSERT_EQ(RunMfpctl({"port", "add", "IP_127.0.0.1", "--ip", "127.0.0.1", "--community", "hand"}).exitCode, 0);
    ASSERT_EQ(RunMfpctl({"printer", "add", "Office", "--port", "IP_127.0.0.1", "--driver", "Lumora PCL", "--comment",
                         "by hand"})
                  .exitCode,
              0);
    // A CUPS queue that clashes with the hand-made printer's name. Lab's URI resolves to the same
    // host as the hand-made port.
    Lpadmin({"-p", "Office", "-v", "socket://127.0.0.1:9100", "-D", "from cups", "-E"});
    Lpadmin({"-p", "Lab", "-v", "socket://127.0.0.1:9100", "-E"});

    ToolRun run = Sync();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("skipped Office: a printer of that name exists that no sync made"));
    EXPECT_EQ(Printer("Office")->comment, "by hand");
    EXPECT_EQ(Printer("Lab")->port, "IP_127.0.0.1_1") << "the hand-made port keeps its name to itself";
    // The sync writes the community only to its own ports, so the hand-made port keeps "hand".
    EXPECT_EQ(PortValue("IP_127.0.0.1", "SNMP Community"), "hand");

    // With both queues gone, only sync-made records may disappear.
    Lpadmin({"-x", "Office"});
    Lpadmin({"-x", "Lab"});
    run = Sync();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The hand-made Office survives, and so does its port IP_127.0.0.1. Lab and its numbered port
    // go.
    EXPECT_EQ(Printer("Office")->comment, "by hand");
    EXPECT_FALSE(Printer("Lab").has_value());
    EXPECT_TRUE(PortExists("IP_127.0.0.1"));
    EXPECT_FALSE(PortExists("IP_127.0.0.1_1"));
}

TEST_F(CupsSyncTest, ASyncWithNothingToDoAndADryRunWriteNothing)
{
    Lpadmin({"-p", "Office", "-v", "socket://127.0.0.1", "-E"});
    // A dry run reports the plan in full but must leave the root unchanged.
    ToolRun run = Sync({"--dry-run"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("added Office"));
    EXPECT_FALSE(Printer("Office").has_value());

    // A real sync first, so the next one has nothing to do.
    ASSERT_EQ(Sync().exitCode, 0);
    const int64_t before = ChangeNumber();
    // The first real sync wrote, so the change number must be positive for the equality checks
    // below to mean anything.
    ASSERT_GT(before, 0);
    run = Sync();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("nothing to write"));
    // An unchanged change number shows that not even an empty write transaction took place.
    EXPECT_EQ(ChangeNumber(), before);

    Lpadmin({"-x", "Office"});
    // The removal is only reported: the number stays the same and Office is still in the root.
    run = Sync({"--dry-run", "--json"});
    EXPECT_THAT(run.output, HasSubstr("\"action\": \"removed\""));
    EXPECT_EQ(ChangeNumber(), before);
    EXPECT_TRUE(Printer("Office").has_value());
}

// Checks that a sync fails before writing anything when the CUPS server cannot be reached.
TEST_F(CupsSyncTest, AServerThatDoesNotAnswerIsAnErrorAndChangesNothing)
{
    Lpadmin({"-p", "Office", "-v", "socket://127.0.0.1", "-E"});
    ASSERT_EQ(Sync().exitCode, 0);
    const int64_t before = ChangeNumber();
    cups_->Stop();
    const ToolRun run = Sync();
    // Exit code 1 for a failed sync, as opposed to 2 for a bad command line in the last test.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("does not answer"));
    EXPECT_THAT(run.output, HasSubstr("nothing was changed"));
    EXPECT_TRUE(Printer("Office").has_value());
    // The old records stay and nothing is written, since the change number is unchanged.
    EXPECT_EQ(ChangeNumber(), before);
}

// Checks that the queues the root cannot hold are skipped with a reason while the others are still
// imported.
TEST_F(CupsSyncTest, QueuesTheRootCannotHoldAreReportedAndTheRestImported)
{
    // Every queue here passes lpadmin, so any refusal comes from the sync.
    Lpadmin({"-p", "Com,ma", "-v", "socket://127.0.0.1", "-E"});
    // A 300-byte host name is refused as unusable.
    Lpadmin({"-p", "LongHost", "-v", "socket://" + std::string(300, 'h'), "-E"});
    // An lpd URI with no path has no queue name, so it is skipped.
    Lpadmin({"-p", "Slashed", "-v", "lpd://127.0.0.1", "-E"});
    Lpadmin({"-p", "Good", "-v", "socket://127.0.0.1", "-E"});
    // Names CUPS allows that the registry text must carry as they are.
    Lpadmin({"-p", "Room[2]", "-v", "socket://127.0.0.1", "-D", "back\\slash \"quoted\"", "-E"});
    // A name with non-ASCII characters, given as Unicode escapes, must come back unchanged.
    Lpadmin({"-p", "Drukarka-\u0141\u00f3d\u017a", "-v", "socket://127.0.0.1", "-E"});
    const ToolRun run = Sync();
    // Skipped queues do not fail the sync: the exit code stays 0.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("skipped Com,ma: a printer name cannot hold"));
    EXPECT_THAT(run.output, HasSubstr("skipped LongHost: the device URI names no usable host"));
    EXPECT_THAT(run.output, HasSubstr("skipped Slashed: the lpd device URI names no usable queue"));
    EXPECT_TRUE(Printer("Good").has_value());
    ASSERT_TRUE(Printer("Room[2]").has_value());
    // Backslash and quotes must come back exactly, with no escaping left in the stored comment.
    EXPECT_EQ(Printer("Room[2]")->comment, "back\\slash \"quoted\"");
    EXPECT_TRUE(Printer("Drukarka-\u0141\u00f3d\u017a").has_value());
    EXPECT_FALSE(Printer("LongHost").has_value());
}

// Without --server, the sync must use the server that libcups finds, here through the CUPS_SERVER
// environment variable.
TEST_F(CupsSyncTest, TheDefaultServerIsTheOneLibcupsFinds)
{
    Lpadmin({"-p", "Office", "-v", "socket://127.0.0.1", "-E"});
    // Goes through a shell, so the server is quoted. 2>&1 captures stderr in the output too.
    const ToolRun run =
        RunCommandLine("CUPS_SERVER=" + ShellQuote(cups_->Server()) + " " + MfpctlCommand() + " cups sync 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("CUPS server " + cups_->Server()));
    // The printer records which server it came from, and that is the server named through the
    // environment.
    EXPECT_EQ(PrinterData("Office", "CUPS Server"), cups_->Server());
    // 99999 is above the largest TCP port, so this server is refused with exit code 1.
    EXPECT_EQ(RunMfpctl({"cups", "sync", "--server", "host:99999"}).exitCode, 1);
    // An unknown option is a usage error, with exit code 2.
    EXPECT_EQ(RunMfpctl({"cups", "sync", "--bogus"}).exitCode, 2);
}

}  // namespace cupstest
