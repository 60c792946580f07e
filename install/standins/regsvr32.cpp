// The stand-in of the system's regsvr32: loads each library named on the command line and calls
// its DllRegisterServer ("/s", silent, is accepted anywhere). Exit codes: 0 registered, 1 no
// library named, 3 a library cannot be loaded, 4 it has no DllRegisterServer, 5 the call failed.

#include <string>
#include <vector>

#include "install/standins/standin_record.h"
#include "common/ascii_case.h"

int main(int argc, char **argv)
{
    std::vector<std::string> libraries;
    for (int i = 1; i < argc; ++i)
        if (!mfpcommon::EqualsAsciiNoCase(argv[i], "/s") && !mfpcommon::EqualsAsciiNoCase(argv[i], "-s"))
            libraries.emplace_back(argv[i]);
    if (libraries.empty()) return 1;
    for (const std::string &library : libraries) {
        mfpstandin::Record("regsvr32 " + library);
        if (mfpstandin::ShouldFail("regsvr32")) return 5;
        HMODULE module = LoadLibraryA(library.c_str());
        if (module == nullptr) return 3;
        auto registerServer = reinterpret_cast<LPFNREGISTERSERVER>(GetProcAddress(module, "DllRegisterServer"));
        if (registerServer == nullptr) return 4;
        if (FAILED(registerServer())) return 5;
    }
    return 0;
}
