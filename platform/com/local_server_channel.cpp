// The local activation channel: a local server listens on a socket per registered class under
// <root>/.com/servers/; a client sends one fixed-size request per connection (create an object,
// ask an object for an interface, release an object) and reads one fixed-size reply.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "com/com_internal.h"
#include "common/c_boundary.h"
#include "mfpwin/kernel.h"
#include "private_files.h"
#include "root.h"

namespace mfpwin::com {
namespace {

// These numbers travel in every request, so client and server must agree on them; any other value
// is answered with E_INVALIDARG.
enum class Operation : uint32_t { Create = 1, QueryInterface = 2, Release = 3 };

// Sent and read as raw bytes, padding included, so both ends need the same layout. object is the
// server's number for an existing object, or 0 for Create; iid is the interface asked for.
struct Request {
    Operation operation;
    uint64_t object;
    IID iid;
};

// result is the server's HRESULT; object is the new object's number after a Create and 0 on
// failure.
struct Reply {
    HRESULT result;
    uint64_t object;
};

// The file name is the braced class identifier, so a client and a server find the same path
// independently.
std::filesystem::path SocketPath(REFCLSID clsid)
{
    char text[39];
    StringFromGUIDA(clsid, text, sizeof text);
    return RootDirectory() / ".com" / "servers" / text;
}

// False when the path and its terminator do not fit in sun_path; no connect or bind is tried then.
bool FillAddress(const std::filesystem::path &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// A single send with MSG_NOSIGNAL, so a peer that has gone gives an error rather than a signal. A
// short write counts as failure.
bool SendAll(int socketFd, const void *data, size_t size)
{
    return send(socketFd, data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
}

// Loops until size bytes have arrived. End of stream, an error or the receive timeout set by
// Connect makes it return false.
bool ReceiveAll(int socketFd, void *data, size_t size)
{
    auto *bytes = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t got = recv(socketFd, bytes, size, 0);
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// One connection to a listening server, or -1.
int Connect(const std::filesystem::path &path)
{
    sockaddr_un address;
    if (!FillAddress(path, address)) return -1;
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) return -1;
    if (connect(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        close(socketFd);
        return -1;
    }
    // A server that accepted but never answers must not hold the client for ever.
    timeval wait{MFP_COM_SERVER_START_WAIT / 1000, (MFP_COM_SERVER_START_WAIT % 1000) * 1000};
    // The wait constant is in milliseconds, split above into seconds and microseconds (1500 gives
    // {1, 500000}). It bounds every recv on this socket, including the one in Exchange.
    setsockopt(socketFd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return socketFd;
}

// One connection per request. A failed connect, send or receive all become RPC_E_DISCONNECTED with
// object 0.
Reply Exchange(const std::filesystem::path &path, const Request &request)
{
    const int socketFd = Connect(path);
    if (socketFd < 0) return {RPC_E_DISCONNECTED, 0};
    Reply reply{RPC_E_DISCONNECTED, 0};
    if (!SendAll(socketFd, &request, sizeof request) || !ReceiveAll(socketFd, &reply, sizeof reply))
        reply = {RPC_E_DISCONNECTED, 0};
    close(socketFd);
    return reply;
}

// Identifiers are compared byte for byte.
bool IsIid(REFIID a, REFIID b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A server's object as the client holds it: IUnknown and IDispatch, counted here; the server's
// object is released with the proxy's last reference.
class ObjectProxy final : public IDispatch {
public:
    // Starts with one reference, the one its creator hands on.
    ObjectProxy(std::filesystem::path path, uint64_t object) : path_(std::move(path)), object_(object) {}

    HRESULT QueryInterface(REFIID iid, void **object) override
    {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // Only the two interfaces the proxy implements are put to the server, which says whether
        // its object supports them too. On success the proxy returns itself.
        if (!IsIid(iid, IID_IUnknown) && !IsIid(iid, IID_IDispatch)) return E_NOINTERFACE;
        const Reply reply = Exchange(path_, {Operation::QueryInterface, object_, iid});
        if (FAILED(reply.result)) return reply.result;
        AddRef();
        *object = static_cast<IDispatch *>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override
    {
        // At zero the server is told to release its object, its reply is ignored, and the proxy
        // deletes itself.
        const ULONG left = --references_;
        if (left == 0) {
            Exchange(path_, {Operation::Release, object_, IID_NULL});
            delete this;
        }
        return left;
    }
    // The channel carries no calls: no type information, no invocations.
    HRESULT GetTypeInfoCount(UINT *count) override
    {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, tagDISPPARAMS *, tagVARIANT *, tagEXCEPINFO *, UINT *) override
    {
        return E_NOTIMPL;
    }

private:
    std::filesystem::path path_;
    uint64_t object_;
    // Atomic, so references can be added and dropped from several threads.
    std::atomic<ULONG> references_{1};
};

// A local server's class object as the client holds it.
class FactoryProxy final : public IClassFactory {
public:
    explicit FactoryProxy(std::filesystem::path path) : path_(std::move(path)) {}

    HRESULT QueryInterface(REFIID iid, void **object) override
    {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // Answered locally, without contacting the server.
        if (!IsIid(iid, IID_IUnknown) && !IsIid(iid, IID_IClassFactory)) return E_NOINTERFACE;
        AddRef();
        *object = static_cast<IClassFactory *>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override
    {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT CreateInstance(IUnknown *outer, REFIID iid, void **object) override
    {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // Aggregation is refused.
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        if (!IsIid(iid, IID_IUnknown) && !IsIid(iid, IID_IDispatch)) return E_NOINTERFACE;
        // Create carries object 0. The proxy keeps the server's new number, and its one reference
        // goes to the caller.
        const Reply reply = Exchange(path_, {Operation::Create, 0, iid});
        if (FAILED(reply.result)) return reply.result;
        *object = static_cast<IDispatch *>(new ObjectProxy(path_, reply.object));
        return S_OK;
    }
    // Accepted without effect.
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    std::filesystem::path path_;
    std::atomic<ULONG> references_{1};
};

// Starts the server program and waits, a bounded time, until it listens. False when it cannot
// be started, ends first or does not register in time.
bool StartServer(const std::filesystem::path &path, const std::string &commandLine)
{
    // The registered command line with -Embedding added. CreateProcessA gets a writable buffer
    // through command.data().
    std::string command = commandLine + " -Embedding";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    bool listening = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(MFP_COM_SERVER_START_WAIT);
    // Each pass tries a connection, then waits up to 20 ms for the process to end, so a server
    // that exits before listening ends the wait early. On timeout the process is left running and
    // only its handles are closed.
    while (std::chrono::steady_clock::now() < deadline) {
        // The probe sends nothing, so the server's Listen reads no request and closes it.
        const int socketFd = Connect(path);
        if (socketFd >= 0) {
            close(socketFd);
            listening = true;
            break;
        }
        if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) break;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return listening;
}

// The class objects this process serves, each with its listening socket and thread.
struct ServedClass {
    // Holds a reference taken at registration and dropped at revoke.
    IUnknown *classObject = nullptr;
    int listenFd = -1;
    std::filesystem::path path;
    // Runs Listen on this entry; CoRevokeClassObject joins it before closing the socket.
    std::thread listener;
};

std::mutex servedLock;
// Entries are held by raw pointer: CoRegisterClassObject releases one into the map and
// CoRevokeClassObject takes it back.
std::map<DWORD, ServedClass *> served;
// Cookies start at 1.
DWORD nextCookie = 1;

// The objects made for clients, by number; touched only by listener threads under this lock.
std::mutex objectsLock;
std::map<uint64_t, IUnknown *> objects;
// Numbers start at 1, so 0 in a reply never names an object.
uint64_t nextObject = 1;

// Runs one request against the registered class object or against the objects it has made.
Reply Serve(IUnknown *classObject, const Request &request)
{
    switch (request.operation) {
    case Operation::Create: {
        void *factoryPointer = nullptr;
        // The registered object must give IClassFactory. The reference CreateInstance returns is
        // the one the table keeps.
        HRESULT result = classObject->QueryInterface(IID_IClassFactory, &factoryPointer);
        if (FAILED(result)) return {result, 0};
        auto *factory = static_cast<IClassFactory *>(factoryPointer);
        void *created = nullptr;
        result = factory->CreateInstance(nullptr, request.iid, &created);
        factory->Release();
        // A success that returns no object is turned into E_UNEXPECTED.
        if (FAILED(result) || created == nullptr) return {FAILED(result) ? result : E_UNEXPECTED, 0};
        std::lock_guard lock(objectsLock);
        objects.emplace(nextObject, static_cast<IUnknown *>(created));
        return {S_OK, nextObject++};
    }
    case Operation::QueryInterface: {
        IUnknown *object = nullptr;
        {
            std::lock_guard lock(objectsLock);
            auto found = objects.find(request.object);
            if (found == objects.end()) return {RPC_E_DISCONNECTED, 0};
            object = found->second;
            // The reference taken under the lock keeps the object alive if a Release request
            // erases it in the meantime.
            object->AddRef();
        }
        void *asked = nullptr;
        const HRESULT result = object->QueryInterface(request.iid, &asked);
        // Only the answer matters: the interface obtained is released at once, and the client goes
        // on using its proxy.
        if (SUCCEEDED(result) && asked != nullptr) static_cast<IUnknown *>(asked)->Release();
        object->Release();
        return {result, request.object};
    }
    case Operation::Release: {
        IUnknown *object = nullptr;
        {
            std::lock_guard lock(objectsLock);
            auto found = objects.find(request.object);
            if (found == objects.end()) return {RPC_E_DISCONNECTED, 0};
            object = found->second;
            // Erased under the lock and released outside it, so the object's own release code runs
            // without objectsLock held. A second Release of the same number finds nothing.
            objects.erase(found);
        }
        object->Release();
        return {S_OK, 0};
    }
    }
    // Reached for an operation number outside the enum.
    return {E_INVALIDARG, 0};
}

void Listen(ServedClass *servedClass)
{
    for (;;) {
        // Connections are served one after another on this thread, each request answered before
        // the next accept.
        const int connection = accept4(servedClass->listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR) continue;
            return;  // revoked: the listening socket was shut down
        }
        Request request{};
        // A connection that closes before sending a whole request, such as a probe from Connect,
        // gets no reply.
        if (ReceiveAll(connection, &request, sizeof request)) {
            const Reply reply = Serve(servedClass->classObject, request);
            SendAll(connection, &reply, sizeof reply);
        }
        close(connection);
    }
}

}  // namespace

// Connects once to learn whether the server is listening and starts it only when it is not. The
// probe connection is closed unused.
HRESULT LocalClassObject(REFCLSID clsid, const std::string &commandLine, REFIID iid, void **object)
{
    const std::filesystem::path path = SocketPath(clsid);
    int socketFd = Connect(path);
    if (socketFd < 0 && !StartServer(path, commandLine)) return CO_E_SERVER_EXEC_FAILURE;
    if (socketFd >= 0) close(socketFd);
    // The factory starts with one reference. QueryInterface adds the caller's and Release drops
    // the first, so on success the caller holds the only one, and on failure the factory is
    // deleted.
    auto *factory = new FactoryProxy(path);
    const HRESULT result = factory->QueryInterface(iid, object);
    factory->Release();
    return result;
}

}  // namespace mfpwin::com

using namespace mfpwin::com;

MFPAPI HRESULT CoRegisterClassObject(REFCLSID clsid, LPUNKNOWN classObject, DWORD context, DWORD, LPDWORD cookie)
{
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [&] {
        if (classObject == nullptr || cookie == nullptr) return E_INVALIDARG;
        // Only local-server registration is served; any context without CLSCTX_LOCAL_SERVER is
        // refused.
        if ((context & CLSCTX_LOCAL_SERVER) == 0) return E_INVALIDARG;
        auto servedClass = std::make_unique<ServedClass>();
        servedClass->path = SocketPath(clsid);
        sockaddr_un address;
        if (!FillAddress(servedClass->path, address)) return E_FAIL;
        // The parent directories are made before the probe connection and the bind that need them.
        mfpwin::CreatePrivateDirectories(servedClass->path.parent_path());
        // Another process serving the class keeps it; a socket left by a server that ended
        // without revoking answers no one and is replaced.
        if (const int running = Connect(servedClass->path); running >= 0) {
            close(running);
            return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
        }
        // A leftover file would make bind fail, so it is removed first.
        unlink(servedClass->path.c_str());
        servedClass->listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (servedClass->listenFd < 0) return E_FAIL;
        // bind makes the socket file with the umask's mode; it is the user's alone before anyone
        // may connect.
        if (bind(servedClass->listenFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            !mfpwin::MakePrivate(servedClass->path) || listen(servedClass->listenFd, 16) != 0) {
            close(servedClass->listenFd);
            return E_FAIL;
        }
        // The reference is taken only once bind and listen have succeeded, and the thread starts
        // before the cookie is handed out.
        classObject->AddRef();
        servedClass->classObject = classObject;
        servedClass->listener = std::thread(Listen, servedClass.get());
        std::lock_guard lock(servedLock);
        *cookie = nextCookie++;
        // Ownership passes to served; the listener thread keeps using the same pointer.
        served.emplace(*cookie, servedClass.release());
        return S_OK;
    });
}

MFPAPI HRESULT CoRevokeClassObject(DWORD cookie)
{
    return mfpcommon::CallAtBoundary(E_UNEXPECTED, [&] {
        // The entry leaves the map under servedLock, so a second revoke of the same cookie gives
        // CO_E_OBJNOTREG.
        std::unique_ptr<ServedClass> servedClass;
        {
            std::lock_guard lock(servedLock);
            auto found = served.find(cookie);
            if (found == served.end()) return CO_E_OBJNOTREG;
            servedClass.reset(found->second);
            served.erase(found);
        }
        // The path goes first so new clients find no server. shutdown then makes the blocked
        // accept fail and Listen return, and join waits for it before the descriptor is closed and
        // the class object released. Objects already made for clients stay in the object table.
        unlink(servedClass->path.c_str());
        shutdown(servedClass->listenFd, SHUT_RDWR);
        servedClass->listener.join();
        close(servedClass->listenFd);
        servedClass->classObject->Release();
        return S_OK;
    });
}
