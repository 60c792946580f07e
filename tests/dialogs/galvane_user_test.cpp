// The proof-user login through Mirvale's exports, driven headless through the automation
// interface: devsim as the print controller (SAP advertisement, SNMP name object and login
// service over the IPX emulation), and an in-process login service for scripted replies.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "address/vendor_oid.h"
#include "device_fixture.h"
#include "mfpwin/winsock.h"
#include "printer_setup.h"
#include "tool_run.h"

using namespace libstest;

namespace {

using LoginExport = int (*)(char *, char *, char *, void *, unsigned int);
using Login16Export = int (*)(char *, char *, char *, void *, unsigned int *);

// The caption that the export gives its message boxes, used to build the expected "caption: text"
// entries.
const char *const kProduct = "VARNAK Lumora720-940";
// The registry path under HKEY_LOCAL_MACHINE where tests write a cached device address, under a
// value named after the printer's port.
const std::string kMachineCache = "Software\\RX-5080\\Varnak Lumora RX-5080 Client\\KV-JobWatch\\PrinterDiscovery";

// What the user does in the dialog and what the test sees.
struct LoginScript {
    std::string user, password;
    // When set, Enter is pressed after typing and before the login button is clicked, so the test
    // can check that Enter alone does not end the dialog.
    bool pressEnterFirst = false;
    // Seen:
    int dialogs = 0;
    std::vector<std::string> boxes;  // "caption: text"
    // The dialog's caption read right after the click: "Welcome..." on acceptance, the login title
    // after a refusal, "Please Wait..." when the attempt stops without a box.
    std::string captionAfterLogin;
    bool endedByEnter = false;
    bool endedByLogin = false;
    // The result of EM_GETPASSWORDCHAR on the password field, which the tests expect to be '*'.
    LRESULT passwordChar = 0;
};

// Building a fresh script also zeroes every observed field, so assigning it to script_ clears what
// the previous case saw.
LoginScript Script(const std::string &user, const std::string &password, bool pressEnterFirst = false)
{
    LoginScript script;
    script.user = user;
    script.password = password;
    script.pressEnterFirst = pressEnterFirst;
    return script;
}

// The automation handler for each modal window: message boxes are recorded and dismissed with OK,
// and any other modal is treated as the login dialog, with 4001 as the user field, 4004 as the
// password field and 4008 as the login button.
void CALLBACK Drive(HWND window, void *context)
{
    auto *script = static_cast<LoginScript *>(context);
    MFP_MODAL_INFO info;
    MfpGetModalInfo(window, &info);
    if (info.kind == MFP_MODAL_MESSAGEBOX) {
        script->boxes.push_back(std::string(info.caption) + ": " + info.text);
        MfpAutomationClickId(window, IDOK);
        return;
    }
    ++script->dialogs;
    // The password character is read before anything is typed.
    script->passwordChar = SendMessageA(GetDlgItem(window, 4004), EM_GETPASSWORDCHAR, 0, 0);
    MfpAutomationType(GetDlgItem(window, 4001), script->user.c_str());
    MfpAutomationType(GetDlgItem(window, 4004), script->password.c_str());
    if (script->pressEnterFirst) {
        MfpAutomationPressEnter(window);
        // The modal info is read again after Enter to learn whether that key alone ended the
        // dialog.
        MfpGetModalInfo(window, &info);
        script->endedByEnter = info.ended;
    }
    MfpAutomationClickId(window, 4008);
    MfpGetModalInfo(window, &info);
    script->captionAfterLogin = info.caption;
    script->endedByLogin = info.ended;
    // After a refused login the dialog stays open; Escape closes it so that the export can return.
    if (!info.ended) MfpAutomationPressEscape(window);
}

class GalvaneUserTest : public DeviceTest {
protected:
    // Resolves both login exports, enables IPX with this machine's address 00000001:000000000001,
    // registers the SAP name provider, and adds printer Proof on port PROOF_TCP, whose host is
    // lumora-proof.
    GalvaneUserTest()
        : login_(mirvale_.Library().Find<LoginExport>("IsGalvaneUser")),
          login16_(mirvale_.Library().Find<Login16Export>("IsGalvaneUser16"))
    {
        Mfpctl({"ipx", "enable", "00000001:000000000001"});
        Mfpctl({"ipx", "provider", "add", "Novell IPX/SPX SAP Name Provider"});
        // The printer's port names the device by its host name, which is also its SAP-found name.
        addresstest::AddLocalPrinter("Proof", "PROOF_TCP");
        addresstest::AddTcpIpPort("PROOF_TCP", "", "lumora-proof");
        // The handler keeps a pointer to script_, so later assignments to script_ are seen without
        // registering it again.
        MfpSetAutomationHandler(Drive, &script_);
    }
    // Unregisters the handler so that no callback reaches script_ after the fixture is gone.
    ~GalvaneUserTest() override { MfpSetAutomationHandler(nullptr, nullptr); }

    static void Mfpctl(const std::vector<std::string> &args)
    {
        const mfptest::ToolRun run = mfptest::RunMfpctl(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    // The print controller: advertised as LUMORA, named "Lumora-Proof", with two users.
    void StartDevice()
    {
        // The profile answers the name object with "Lumora-Proof" and accepts alice/secret and
        // bob/boss, and only bob carries admin.
        mfptest::DevSimOptions options;
        options.profile = mfpaddress::VendorOid("2.3.50.1.2.3.1.2.1") +
                          "|4|Lumora-Proof\n#login|alice|secret\n#login|bob|boss|admin\n";
        // The device's IPX address is the one the parser test decodes; it is advertised under the
        // SAP name LUMORA.
        options.extraArguments = {"--ipx", "0000000A:00C0A8010203", "--sap", "LUMORA"};
        device_ = std::make_unique<mfptest::DevSim>(options);
    }

    // Keeps only the request-log lines that begin with "ipx login " (rfind at position 0 acts as a
    // prefix test).
    std::vector<std::string> LoginLog() const
    {
        std::vector<std::string> logins;
        for (const std::string &line : device_->RequestLog())
            if (line.rfind("ipx login ", 0) == 0) logins.push_back(line);
        return logins;
    }

    // Presets both buffers to "(unchanged)" so a test can tell whether the export wrote them, and
    // copies the printer name into a writable array because the export takes char *.
    int Login(const char *printer, unsigned int folderKind)
    {
        std::strcpy(user_, "(unchanged)");
        std::strcpy(password_, "(unchanged)");
        char printerName[64];
        std::strcpy(printerName, printer);
        return login_(user_, password_, printerName, nullptr, folderKind);
    }

    LoginExport login_;
    Login16Export login16_;
    LoginScript script_;
    std::unique_ptr<mfptest::DevSim> device_;
    char user_[256] = {};
    char password_[256] = {};
};

TEST_F(GalvaneUserTest, DeviceDecidesAndOnlyAnAcceptedLoginFillsTheBuffers)
{
    StartDevice();
    struct Case {
        const char *user, *password;
        unsigned int folderKind;
        int result;
        const char *request;
        const char *box;  // "" when none
    };
    // alice is refused for folder kind 2 with the administrator message, bob is accepted there,
    // and folder kind 7 sends the same ValidateUser request as kind 0.
    const Case cases[] = {
        {"alice", "secret", 0, 1, "ValidateUser alice", ""},
        {"alice", "wrong", 0, 0, "ValidateUser alice", "Username / Password does not exist."},
        {"alice", "secret", 2, 0, "ValidateUserPriveledge alice",
         "Please log in as an 'Administrator' to access this folder."},
        {"bob", "boss", 2, 1, "ValidateUserPriveledge bob", ""},
        {"nobody", "", 7, 0, "ValidateUser nobody", "Username / Password does not exist."},
    };
    for (const Case &c : cases) {
        script_ = Script(c.user, c.password);
        // The log size is taken before each call so that each case must add exactly one login
        // request.
        const size_t before = LoginLog().size();
        EXPECT_EQ(Login("Proof", c.folderKind), c.result) << c.user << " " << c.folderKind;
        EXPECT_EQ(script_.passwordChar, '*');
        // An ASSERT here stops the test before back() could compare against the wrong entry.
        ASSERT_EQ(LoginLog().size(), before + 1) << c.user;
        EXPECT_EQ(LoginLog().back(), std::string("ipx login ") + c.request);
        if (c.result == 1) {
            EXPECT_STREQ(user_, c.user);
            EXPECT_STREQ(password_, c.password);
            EXPECT_TRUE(script_.boxes.empty());
            EXPECT_EQ(script_.captionAfterLogin, "Welcome...");
        } else {
            EXPECT_STREQ(user_, "(unchanged)");
            EXPECT_STREQ(password_, "(unchanged)");
            // A refusal shows exactly one box.
            EXPECT_EQ(script_.boxes, std::vector<std::string>{std::string(kProduct) + ": " + c.box});
            EXPECT_EQ(script_.captionAfterLogin, "PanorelComposer Login");
        }
    }
}

TEST_F(GalvaneUserTest, SixteenBitFormReadsTheFolderKindThroughItsPointer)
{
    StartDevice();
    script_ = Script("bob", "boss");
    unsigned int kind = 2;
    char printer[] = "Proof";
    EXPECT_EQ(login16_(user_, password_, printer, nullptr, &kind), 1);
    // Passing 2 through the pointer produces the privilege request, the same as the direct form
    // does with kind 2.
    EXPECT_EQ(LoginLog(), std::vector<std::string>{"ipx login ValidateUserPriveledge bob"});
    EXPECT_STREQ(user_, "bob");
}

// No device is started. The direct export returns 1 with no dialog and leaves the user buffer
// alone, while the 16-bit form returns 0 after an error box.
TEST_F(GalvaneUserTest, PrinterThatNoSourceKnows)
{
    std::strcpy(user_, "(unchanged)");
    char printer[] = "Nobody";
    EXPECT_EQ(login_(user_, password_, printer, nullptr, 0), 1);
    EXPECT_EQ(script_.dialogs, 0);
    EXPECT_TRUE(script_.boxes.empty());
    EXPECT_STREQ(user_, "(unchanged)");

    unsigned int kind = 0;
    EXPECT_EQ(login16_(user_, password_, printer, nullptr, &kind), 0);
    EXPECT_EQ(script_.dialogs, 0);
    EXPECT_EQ(script_.boxes, std::vector<std::string>{"Error: Could not get printer name."});
}

TEST_F(GalvaneUserTest, NothingIsSentForAnEmptyOrOverlongNameOrForEnter)
{
    StartDevice();
    script_ = Script("", "secret");
    // An empty name is refused with a box before any request is sent.
    EXPECT_EQ(Login("Proof", 0), 0);
    EXPECT_EQ(script_.boxes, std::vector<std::string>{std::string(kProduct) + ": Please enter a valid username."});

    // 73 characters of the request are fixed: 182 of name and password fit, 183 do not.
    script_ = Script(std::string(100, 'u'), std::string(83, 'p'));
    // 73 + 100 + 83 = 256 characters, one more than the buffer holds with its zero.
    EXPECT_EQ(Login("Proof", 0), 0);
    EXPECT_EQ(script_.boxes,
              std::vector<std::string>{std::string(kProduct) + ": The username and password are too long. Please use "
                                                               "shorter ones."});
    script_ = Script("alice", "secret", true);
    EXPECT_EQ(Login("Proof", 0), 1);
    // Enter leaves the dialog open, and the login goes through only after the click.
    EXPECT_FALSE(script_.endedByEnter);
    // Only the click sent a request; the longest that fits went through too.
    EXPECT_EQ(LoginLog(), std::vector<std::string>{"ipx login ValidateUser alice"});
    script_ = Script(std::string(100, 'u'), std::string(82, 'p'));
    // 73 + 100 + 82 = 255 fits, so the request is sent (the log grows to two), but the device
    // refuses that user and the call returns 0.
    EXPECT_EQ(Login("Proof", 0), 0);
    EXPECT_EQ(LoginLog().size(), 2u);
}

TEST_F(GalvaneUserTest, DeviceThatNeverAnswersEndsTheWaitWithAMessage)
{
    // No SAP service names the device: the machine-wide cache gives its address, and its login
    // socket leads to a port where nobody answers.
    addresstest::SetText(HKEY_LOCAL_MACHINE, kMachineCache, "PROOF_TCP", "0000000B-000000000002");
    Mfpctl({"ipx", "map", "add", "0000000B:000000000002:1A0B", "127.0.0.1:9"});
    script_ = Script("alice", "secret");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Login("Proof", 0), 0);
    // The 30-second bound shows that the wait ends on its own instead of hanging.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(script_.boxes,
              std::vector<std::string>{std::string(kProduct) + ": The device did not answer. Please try again."});
}

TEST_F(GalvaneUserTest, AddressesThatCannotBeUsedEndTheAttemptSilently)
{
    // An empty text, a colon separator and a non-hex digit are all texts that the address parser
    // rejects.
    for (const char *cached : {"", "0000000B:000000000002", "0000000B-00000000000Z"}) {
        addresstest::SetText(HKEY_LOCAL_MACHINE, kMachineCache, "PROOF_TCP", cached);
        script_ = Script("alice", "secret");
        EXPECT_EQ(Login("Proof", 0), 0) << cached;
        EXPECT_TRUE(script_.boxes.empty()) << cached;
        // The call returns 0 with no box, leaving the dialog on its waiting caption.
        EXPECT_EQ(script_.captionAfterLogin, "Please Wait...") << cached;
    }
}

// A login service in this process, at this machine's own IPX address: it records the request
// and answers with a scripted reply.
class ScriptedService {
public:
    // Binds an IPX datagram socket at socket 0x1A0B on this machine. A thread receives one
    // datagram and answers the sender with the scripted reply, and the 10-second receive timeout
    // lets that thread end if nothing arrives.
    explicit ScriptedService(std::string reply) : reply_(std::move(reply))
    {
        socket_ = WsaSocket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
        SOCKADDR_IPX local{};
        local.sa_family = AF_IPX;
        local.sa_socket = htons(0x1A0B);
        EXPECT_EQ(WsaBind(socket_, reinterpret_cast<sockaddr *>(&local), sizeof local), 0);
        const DWORD timeout = 10000;
        WsaSetSockOpt(socket_, WSA_SOL_SOCKET, WSA_SO_RCVTIMEO, reinterpret_cast<const char *>(&timeout),
                      sizeof timeout);
        thread_ = std::thread([this] {
            char request[512] = {};
            SOCKADDR_IPX from{};
            int fromLength = sizeof from;
            const int got =
                WsaRecvFrom(socket_, request, sizeof request, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
            // On a timeout or an error nothing is stored and no reply is sent, so Request()
            // returns an empty string.
            if (got <= 0) return;
            request_.assign(request, static_cast<size_t>(got));
            WsaSendTo(socket_, reply_.data(), static_cast<int>(reply_.size()), 0, reinterpret_cast<sockaddr *>(&from),
                      fromLength);
        });
    }
    // The destructor joins the thread before closing the socket, so the thread never works on a
    // closed socket.
    ~ScriptedService()
    {
        if (thread_.joinable()) thread_.join();
        closesocket(socket_);
    }
    // The datagram received, its terminating zero byte included.
    std::string Request()
    {
        // Joining first makes sure request_ has been written before it is read.
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    std::string reply_;
    std::string request_;
    SOCKET socket_ = INVALID_SOCKET;
    std::thread thread_;
};

TEST_F(GalvaneUserTest, ReplyIsReadBetweenTheFirstReturnValueTags)
{
    // The cached address is this machine's own, so the login goes to the ScriptedService in this
    // process.
    addresstest::SetText(HKEY_LOCAL_MACHINE, kMachineCache, "PROOF_TCP", "00000001-000000000001");
    struct Case {
        std::string reply;
        int result;
    };
    // Only exact-case tags in the right order, with "1" directly between the first pair, count as
    // acceptance; a later pair is ignored. In the last case "1" sits at offset 90 + 13 = 103, past
    // the 100 bytes read.
    const Case cases[] = {
        {std::string("<ReturnValue>1</ReturnValue>") + '\0', 1},
        {"<Reply><ReturnValue>1</ReturnValue><ReturnValue>0</ReturnValue></Reply>", 1},
        {std::string("<ReturnValue>0</ReturnValue>") + '\0', 0},
        {"<ReturnValue> 1</ReturnValue>", 0},
        {"1", 0},
        {"<returnvalue>1</returnvalue>", 0},
        {"</ReturnValue>1<ReturnValue>", 0},
        {std::string(90, ' ') + "<ReturnValue>1</ReturnValue>", 0},  // past the 100 bytes read
    };
    for (const Case &c : cases) {
        // One service per case; its destructor joins the thread at the end of each iteration.
        ScriptedService service(c.reply);
        script_ = Script("carol", "");
        EXPECT_EQ(Login("Proof", 0), c.result) << c.reply;
        EXPECT_EQ(service.Request(),
                  std::string("<Request>ValidateUser</Request><UserName>carol</UserName><Password></Password>") + '\0');
    }
}

}  // namespace
