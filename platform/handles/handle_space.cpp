#include "handles/handle_space.h"

#include <mutex>
#include <unordered_map>

namespace mfpwin {

namespace {

// Handle values are multiples of 4 from a base that keeps them clear of null, the pseudo
// handles (-1, -2) and small integers that callers might confuse with handles; they stay below
// the predefined registry keys (0x80000000 and up).
constexpr uintptr_t FirstHandleValue = 0x10000;
constexpr uintptr_t HandleValueLimit = 0x80000000;
constexpr uintptr_t HandleStep = 4;

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::shared_ptr<HandleObject>> objects;
    uintptr_t nextValue = FirstHandleValue;
};

HandleTable &Table()
{
    static HandleTable *table = new HandleTable;  // lives until exit, so late closes stay safe
    return *table;
}

// The next value not naming an open handle; after the last value the count starts over, so a
// long-running process never runs out while it keeps few handles open.
uintptr_t NextFreeValue(HandleTable &table)
{
    for (;;) {
        uintptr_t value = table.nextValue;
        table.nextValue += HandleStep;
        if (table.nextValue >= HandleValueLimit) table.nextValue = FirstHandleValue;
        if (!table.objects.contains(value)) return value;
    }
}

}  // namespace

HANDLE InsertHandle(std::shared_ptr<HandleObject> object)
{
    HandleTable &table = Table();
    std::lock_guard lock(table.mutex);
    uintptr_t value = NextFreeValue(table);
    table.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<HandleObject> LookupAnyHandle(HANDLE handle)
{
    HandleTable &table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    return found == table.objects.end() ? nullptr : found->second;
}

bool RemoveHandleIf(HANDLE handle, bool (*isKind)(const HandleObject &))
{
    std::shared_ptr<HandleObject> released;  // destroyed after the lock is dropped
    HandleTable &table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (found == table.objects.end() || !isKind(*found->second)) return false;
    released = std::move(found->second);
    table.objects.erase(found);
    return true;
}

}  // namespace mfpwin
