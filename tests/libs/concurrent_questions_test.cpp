// The device questions asked from many threads at once give the answers they give one after
// another: one printer reached over UDP and one over IPX, served by two devices with different
// answers, so a query that took another thread's transport would read the other device.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "device_fixture.h"
#include "printer_setup.h"
#include "tool_run.h"

using namespace libstest;

namespace {

const char *kQuestions[] = {"GetMFPModel",
                            "IsDeptCodeEnforced",
                            "IsUserAccountenforced",
                            "IsConfirmDialogEnforced",
                            "IsBlackFreeModeEnabled",
                            "IsPrivPasswordEncryptEnabled"};
const char *kPrinters[] = {"Office", "Netware"};

// (value, last error)
using Answer = std::pair<int, DWORD>;

std::string Device(const char *family, const char *on, const char *off)
{
    return SysObjectIdLine(family) + VendorLine("2.3.50.1.3.21.3.1.10.1.1", "2", "3") +
           VendorLine("2.3.50.1.3.21.3.1.9.1.1", "2", "3") + VendorLine("2.3.50.1.3.4.1.1.4.1.9124.0", "4", on) +
           VendorLine("2.3.50.1.3.21.7.1.2.1.1", "2", std::string(on) == "1" ? "3" : "2") +
           VendorLine("2.3.50.1.3.4.1.1.4.1.3847.0", "4", off) +
           VendorLine("2.3.50.1.2.4.1.39.1.1", "2", std::string(on) == "1" ? "3" : "2");
}

class ConcurrentQuestionsTest : public DeviceTest {
protected:
    Answer Ask(const char *question, const char *printer) const
    {
        SetLastError(0xDEAD);
        const int value = mirvale_.Ask(question, printer);
        return {value, GetLastError()};
    }
};

TEST_F(ConcurrentQuestionsTest, ThreadsGetTheSerialAnswers)
{
    ASSERT_EQ(mfptest::RunMfpctl({"ipx", "enable", "00000001:000000000001"}).exitCode, 0);
    ASSERT_EQ(mfptest::RunMfpctl({"ipx", "provider", "add", "Novell IPX/SPX SAP Name Provider"}).exitCode, 0);
    mfptest::DevSimOptions ipxOptions;
    ipxOptions.profile = Device("2.3.17", "0", "1");  // not a listed family; private password missing
    ipxOptions.extraArguments = {"--ipx", "0000000A:00C0A8010203"};
    mfptest::DevSim ipxDevice(ipxOptions);
    mfptest::DevSim udpDevice(Device("2.3.14.1", "1", "0") + VendorLine("2.3.50.1.2.4.1.49.1.1", "2", "4"));
    addresstest::AddLocalPrinter("Netware", "IP_127.0.0.1");
    addresstest::SetPrinterText("Netware", "SNMPIPAddress", "0000000A-00C0A8010203");

    // Call number n asks question n / 2 of printer n % 2.
    const auto question = [](size_t n) { return kQuestions[n / 2]; };
    const auto printer = [](size_t n) { return kPrinters[n % 2]; };
    std::vector<Answer> serial;
    for (size_t n = 0; n < 2 * std::size(kQuestions); ++n) serial.push_back(Ask(question(n), printer(n)));
    for (size_t n = 0; n < serial.size(); n += 2)
        EXPECT_NE(serial[n], serial[n + 1]) << question(n) << ": both devices answer alike";

    constexpr size_t kThreads = 8;
    constexpr size_t kRounds = 2;
    const size_t perRound = serial.size();
    std::vector<std::vector<Answer>> answers(kThreads, std::vector<Answer>(kRounds * perRound));
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread walks the questions from another starting point, switching printers
            // between consecutive calls.
            for (size_t call = 0; call < kRounds * perRound; ++call) {
                const size_t n = (call + t * 5) % perRound;
                answers[t][call] = Ask(question(n), printer(n));
            }
        });
    for (std::thread &thread : threads) thread.join();
    for (size_t t = 0; t < kThreads; ++t)
        for (size_t call = 0; call < kRounds * perRound; ++call) {
            const size_t n = (call + t * 5) % perRound;
            EXPECT_EQ(answers[t][call], serial[n])
                << "thread " << t << " call " << call << ": " << question(n) << " on " << printer(n);
        }
}

}  // namespace
