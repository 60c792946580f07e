// The platform's component object model with the stand-in components as servers: initialisation,
// class registration and creation in and out of process, reference counts, the running-object
// table and class identifiers as text.
#include <cstring>
#include <thread>

#include "discovery_fixture.h"
#include "install/discovery_classes.h"

namespace installtest {
namespace {

using namespace mfpinstall;

class ComTest : public DiscoveryTest {
protected:
    ComTest() { CoInitialize(nullptr); }
    ~ComTest() override { CoUninitialize(); }

    void RegisterLibrary(const char *name)
    {
        HMODULE library = LoadLibraryA((SystemDirectory() / name).c_str());
        ASSERT_NE(library, nullptr);
        auto registerServer = reinterpret_cast<LPFNREGISTERSERVER>(GetProcAddress(library, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), S_OK);
    }

    // Writes value as the default value of HKEY_CLASSES_ROOT\CLSID\{clsid}\kind, e.g. kind
    // "InprocServer32"; the 39-byte buffer holds the 38 characters of the braced text plus its
    // NUL, which is why 39 is the expected count.
    static void SetServer(REFCLSID clsid, const char *kind, const std::string &value)
    {
        char text[39];
        ASSERT_EQ(StringFromGUIDA(clsid, text, sizeof text), 39);
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + text + "\\" + kind).c_str(), &key),
                  ERROR_SUCCESS);
        // The length counts the terminating NUL, as REG_SZ data carries it.
        RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(key);
    }
};

// The fixture has already initialised this thread, so both calls report S_FALSE; each is undone at
// once so the counts still match the destructor.
TEST_F(ComTest, InitialisationIsCountedPerThread)
{
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    OleUninitialize();
    CoUninitialize();
    // A thread of its own starts uninitialised: creation fails until it initialises.
    HRESULT before = S_OK, after = S_OK, second = S_OK;
    std::thread([&] {
        // Preset to non-null so the check below proves a failed creation clears the out pointer.
        void *object = reinterpret_cast<void *>(1);
        before = CoCreateInstance(kDiscoveryLibraryClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object);
        EXPECT_EQ(object, nullptr);
        // OleInitialize first gives S_OK, and the CoInitialize after it is only counted (S_FALSE);
        // both are undone in reverse order.
        after = OleInitialize(nullptr);
        second = CoInitialize(nullptr);
        CoUninitialize();
        OleUninitialize();
    }).join();
    EXPECT_EQ(before, CO_E_NOTINITIALIZED);
    EXPECT_EQ(after, S_OK);
    EXPECT_EQ(second, S_FALSE);
}

TEST_F(ComTest, InProcessServerIsCreatedAfterItsRegistration)
{
    void *object = nullptr;
    EXPECT_EQ(CoCreateInstance(kDiscoveryLibraryClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
    RegisterLibrary("QV1Disc.dll");
    ASSERT_EQ(CoCreateInstance(kDiscoveryLibraryClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object), S_OK);
    auto *dispatch = static_cast<IDispatch *>(object);
    void *again = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(IID_IUnknown, &again), S_OK);
    // Creation gave one reference and QueryInterface a second, so AddRef makes three; the releases
    // walk it back down to zero.
    EXPECT_EQ(dispatch->AddRef(), 3u);
    EXPECT_EQ(dispatch->Release(), 2u);
    EXPECT_EQ(static_cast<IUnknown *>(again)->Release(), 1u);
    // A refused interface adds no reference and nulls the out pointer.
    EXPECT_EQ(dispatch->QueryInterface(IID_IClassFactory, &again), E_NOINTERFACE);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(dispatch->Release(), 0u);
    // A local-only request does not reach the in-process server.
    EXPECT_EQ(CoCreateInstance(kDiscoveryLibraryClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
}

// Each case points the MI library class at a broken server of one kind and checks the error
// creation reports for it.
TEST_F(ComTest, BrokenRegistrationsFailWithTheirErrors)
{
    struct Case {
        const char *kind;
        std::string server;
        DWORD context;
        HRESULT expected;
    };
    const Case cases[] = {
        {"InprocServer32", (root_.Path() / "missing.dll").string(), CLSCTX_INPROC_SERVER, CO_E_DLLNOTFOUND},
        // A library that is no server: it has no DllGetClassObject.
        {"InprocServer32", (mfptest::BuildDir() / "lib" / "libmfpwin.so").string(), CLSCTX_INPROC_SERVER,
         CO_E_ERRORINDLL},
        {"LocalServer32", (root_.Path() / "missing-program").string(), CLSCTX_LOCAL_SERVER, CO_E_SERVER_EXEC_FAILURE},
        // A program that ends without ever registering its class.
        {"LocalServer32", "/bin/true", CLSCTX_LOCAL_SERVER, CO_E_SERVER_EXEC_FAILURE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.server);
        SetServer(kMiLibraryClass, c.kind, c.server);
        // Non-null so a failed creation is seen to clear it.
        void *object = reinterpret_cast<void *>(1);
        EXPECT_EQ(CoCreateInstance(kMiLibraryClass, nullptr, c.context, IID_IUnknown, &object), c.expected);
        EXPECT_EQ(object, nullptr);
        // Deleting the whole CLSID tree leaves no earlier case's server key behind for the next
        // case.
        RegDeleteTreeA(HKEY_CLASSES_ROOT, "CLSID");
    }
}

TEST_F(ComTest, LocalServerIsStartedAndReachedThroughProxies)
{
    // Run with /regserver and waited for, so the classes are registered before any creation asks
    // for them.
    std::string command = (SystemDirectory() / "QV1MISvr.exe").string() + " /regserver";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);

    void *object = nullptr;
    // CLSCTX_SERVER lets either an in-process or a local server answer.
    ASSERT_EQ(CoCreateInstance(kDiscoveryAutomationClass, nullptr, CLSCTX_SERVER, IID_IUnknown, &object), S_OK);
    auto *unknown = static_cast<IUnknown *>(object);
    void *dispatch = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IDispatch, &dispatch), S_OK);
    // Preset to 7 so the zero checked below is known to be written by the call.
    UINT count = 7;
    EXPECT_EQ(static_cast<IDispatch *>(dispatch)->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    // One reference stays, held through unknown.
    EXPECT_EQ(static_cast<IDispatch *>(dispatch)->Release(), 1u);
    // The second class of the same server is served by the running process.
    void *second = nullptr;
    ASSERT_EQ(CoCreateInstance(kDiscoveryServerClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, &second), S_OK);
    static_cast<IUnknown *>(second)->Release();
    EXPECT_EQ(unknown->Release(), 0u);
    // One start with -Embedding served both classes.
    EXPECT_EQ(TakeRecord(), (std::vector<std::string>{"QV1MISvr.exe /regserver", "QV1MISvr.exe -Embedding"}));
}

TEST_F(ComTest, RunningObjectTableHandsOutReferences)
{
    RegisterLibrary("QV1Disc.dll");
    void *object = nullptr;
    ASSERT_EQ(CoCreateInstance(kDiscoveryLibraryClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), S_OK);
    auto *unknown = static_cast<IUnknown *>(object);
    IUnknown *active = nullptr;
    EXPECT_EQ(GetActiveObject(kDiscoveryAutomationClass, nullptr, &active), MK_E_UNAVAILABLE);
    DWORD cookie = 0;
    // A strong registration makes the table hold its own reference to the object.
    ASSERT_EQ(RegisterActiveObject(unknown, kDiscoveryAutomationClass, ACTIVEOBJECT_STRONG, &cookie), S_OK);
    ASSERT_EQ(GetActiveObject(kDiscoveryAutomationClass, nullptr, &active), S_OK);
    EXPECT_EQ(active, unknown);
    EXPECT_EQ(OleRun(active), S_OK);
    EXPECT_EQ(active->Release(), 2u);  // the caller's and the table's
    EXPECT_EQ(RevokeActiveObject(cookie, nullptr), S_OK);
    // A cookie is valid once; revoking it again is refused.
    EXPECT_EQ(RevokeActiveObject(cookie, nullptr), E_INVALIDARG);
    EXPECT_EQ(GetActiveObject(kDiscoveryAutomationClass, nullptr, &active), MK_E_UNAVAILABLE);
    // Zero only because revoking dropped the table's reference.
    EXPECT_EQ(unknown->Release(), 0u);
    EXPECT_EQ(OleRun(nullptr), E_INVALIDARG);
}

TEST_F(ComTest, ClassIdentifiersAsText)
{
    char text[39];
    ASSERT_EQ(StringFromGUIDA(IID_IDispatch, text, sizeof text), 39);
    EXPECT_STREQ(text, "{00020400-0000-0000-C000-000000000046}");
    // 38 bytes leave no room for the NUL, so nothing is written and 0 is returned.
    EXPECT_EQ(StringFromGUIDA(IID_IDispatch, text, 38), 0);
    CLSID parsed{};
    // Lower-case hex digits parse to the same identifier.
    ASSERT_EQ(CLSIDFromStringA("{00020400-0000-0000-c000-000000000046}", &parsed), S_OK);
    EXPECT_EQ(std::memcmp(&parsed, &IID_IDispatch, sizeof parsed), 0);
    // Missing braces, a non-hex digit, one digit too many, a wrong separator and empty text are
    // each refused.
    for (const char *bad : {"00020400-0000-0000-C000-000000000046", "{00020400-0000-0000-C000-00000000004G}",
                            "{00020400-0000-0000-C000-0000000000461}", "{00020400+0000-0000-C000-000000000046}", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(CLSIDFromStringA(bad, &parsed), CO_E_CLASSSTRING);
    }
}

}  // namespace
}  // namespace installtest
