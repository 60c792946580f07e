// The stand-in of the discovery server "QV1MISvr.exe". With "/regserver" it registers its own
// program as the local server of the discovery-server and discovery-automation classes; with
// "-Embedding" (started by the platform for a client) it serves both classes until its objects
// have been released and none has been asked for a while.
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <thread>

#include "install/discovery_classes.h"
#include "install/standins/standin_record.h"
#include "common/ascii_case.h"

namespace {

constexpr const char *kName = "QV1MISvr.exe";
// How long the server stays without objects (or without a first client) before it ends.
constexpr auto kIdleEnd = std::chrono::seconds(2);
constexpr auto kFirstClientWait = std::chrono::seconds(20);

int Register()
{
    mfpstandin::Record(std::string(kName) + " /regserver");
    if (mfpstandin::ShouldHang(kName)) {
        mfpstandin::Record(std::string(kName) + " hangs as process " + std::to_string(getpid()));
        for (;;) pause();
    }
    if (mfpstandin::ShouldFail(kName)) return 1;
    char program[PATH_MAX + 1] = {};
    const ssize_t length = readlink("/proc/self/exe", program, PATH_MAX);
    if (length <= 0) return 1;
    const bool registered =
        SUCCEEDED(mfpstandin::RegisterServerKey(mfpinstall::kDiscoveryServerClass, "LocalServer32", program)) &&
        SUCCEEDED(mfpstandin::RegisterServerKey(mfpinstall::kDiscoveryAutomationClass, "LocalServer32", program));
    return registered ? 0 : 1;
}

int Serve()
{
    mfpstandin::Record(std::string(kName) + " -Embedding");
    CoInitialize(nullptr);
    mfpstandin::ObjectCounts counts;
    DWORD cookies[2] = {};
    const CLSID classes[2] = {mfpinstall::kDiscoveryServerClass, mfpinstall::kDiscoveryAutomationClass};
    for (int i = 0; i < 2; ++i) {
        IClassFactory *factory = mfpstandin::NewFactory(&counts);
        CoRegisterClassObject(classes[i], factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookies[i]);
        factory->Release();
    }
    const auto start = std::chrono::steady_clock::now();
    auto idleSince = start;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto now = std::chrono::steady_clock::now();
        const bool served = counts.created > 0;
        if (counts.live > 0) {
            idleSince = now;
        } else if ((served && now - idleSince > kIdleEnd) || (!served && now - start > kFirstClientWait)) {
            break;
        }
    }
    for (DWORD cookie : cookies)
        if (cookie != 0) CoRevokeClassObject(cookie);
    CoUninitialize();
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (mfpcommon::EqualsAsciiNoCase(argv[i], "/regserver") || mfpcommon::EqualsAsciiNoCase(argv[i], "-regserver"))
            return Register();
        if (mfpcommon::EqualsAsciiNoCase(argv[i], "-Embedding") || mfpcommon::EqualsAsciiNoCase(argv[i], "/Embedding"))
            return Serve();
    }
    return 2;
}
