#include "install/standins/standin_record.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "private_files.h"
#include "common/ascii_case.h"

namespace mfpstandin {

namespace {

bool Names(const char *variable, const char *component)
{
    const char *list = std::getenv(variable);
    if (list == nullptr) return false;
    std::stringstream names(list);
    for (std::string name; std::getline(names, name, ',');)
        if (mfpcommon::EqualsAsciiNoCase(name, component)) return true;
    return false;
}

bool SameIid(REFIID a, REFIID b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Object final : public IDispatch {
public:
    explicit Object(ObjectCounts *counts) : counts_(counts)
    {
        if (counts_ != nullptr) {
            ++counts_->live;
            ++counts_->created;
        }
    }
    HRESULT QueryInterface(REFIID iid, void **object) override
    {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (!SameIid(iid, IID_IUnknown) && !SameIid(iid, IID_IDispatch)) return E_NOINTERFACE;
        AddRef();
        *object = static_cast<IDispatch *>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override
    {
        const ULONG left = --references_;
        if (left == 0) {
            if (counts_ != nullptr) --counts_->live;
            delete this;
        }
        return left;
    }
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
    ObjectCounts *counts_;
    std::atomic<ULONG> references_{1};
};

class Factory final : public IClassFactory {
public:
    explicit Factory(ObjectCounts *counts) : counts_(counts) {}
    HRESULT QueryInterface(REFIID iid, void **object) override
    {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (!SameIid(iid, IID_IUnknown) && !SameIid(iid, IID_IClassFactory)) return E_NOINTERFACE;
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
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        IDispatch *created = NewObject(counts_);
        const HRESULT result = created->QueryInterface(iid, object);
        created->Release();
        return result;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    ObjectCounts *counts_;
    std::atomic<ULONG> references_{1};
};

}  // namespace

void Record(const std::string &line)
{
    char windows[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryA(windows, sizeof windows);
    if (length == 0 || length >= sizeof windows) return;
    const std::filesystem::path log = std::filesystem::path(windows).parent_path() / "discovery-standins.log";
    const int fd = mfpwin::OpenPrivateFile(log.c_str(), O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) return;
    const std::string text = line + "\n";
    (void)!write(fd, text.data(), text.size());  // one write: lines of several processes never mix
    close(fd);
}

bool ShouldFail(const char *component) { return Names("MFP_STANDIN_FAIL", component); }

bool ShouldHang(const char *component) { return Names("MFP_STANDIN_HANG", component); }

HRESULT RegisterServerKey(REFCLSID clsid, const char *serverKind, const std::string &value)
{
    char text[39];
    StringFromGUIDA(clsid, text, sizeof text);
    const std::string path = std::string("CLSID\\") + text + "\\" + serverKind;
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_CLASSES_ROOT, path.c_str(), &key) != ERROR_SUCCESS) return E_FAIL;
    const LSTATUS status = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                                          static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? S_OK : E_FAIL;
}

IDispatch *NewObject(ObjectCounts *counts) { return new Object(counts); }

IClassFactory *NewFactory(ObjectCounts *counts) { return new Factory(counts); }

}  // namespace mfpstandin
