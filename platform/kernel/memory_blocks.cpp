/*
 * Emulates global memory blocks in a process-wide registry guarded by one mutex. A fixed block's
 * handle is its data address, while a moveable block's handle is the address of its Block record.
 * AllocateBlock registers a block, LockBlock and UnlockBlock keep a lock count for moveable blocks
 * only, and FreeBlock unregisters the block and releases its memory. A second map from a moveable
 * block's data back to its record lets BlockHandle turn a locked pointer into a handle.
 */
#include "kernel/memory_blocks.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "mfpwin/kernel.h"

namespace mfpwin {

namespace {

struct Block {
    void *data = nullptr;  // null for a moveable block of size zero
    SIZE_T size = 0;
    bool moveable = false;
    // Changed only for moveable blocks; fixed blocks stay at zero.
    int lockCount = 0;
};

// Fixed blocks are known by their address, moveable blocks by their handle, which is the
// address of their record here (so it can never equal the address of live data).
struct Blocks {
    std::mutex mutex;
    // Owns every Block. The key is the data address for fixed blocks and the record address for
    // moveable ones.
    std::unordered_map<const void *, std::unique_ptr<Block>> byHandle;
    // Holds no ownership and has an entry only for moveable blocks that have data.
    std::unordered_map<const void *, Block *> moveableByData;
};

Blocks &AllBlocks()
{
    static Blocks *blocks = new Blocks;  // lives until exit: callers free late
    return *blocks;
}

// The caller must hold the mutex. Fixed and moveable handles are both looked up here.
Block *Find(Blocks &blocks, const void *handle)
{
    auto found = blocks.byHandle.find(handle);
    return found == blocks.byHandle.end() ? nullptr : found->second.get();
}

}  // namespace

HGLOBAL AllocateBlock(UINT flags, SIZE_T bytes)
{
    // Unknown flags are refused before anything is allocated.
    if ((flags & ~static_cast<UINT>(GMEM_VALID_FLAGS)) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto block = std::make_unique<Block>();
    block->moveable = (flags & GMEM_MOVEABLE) != 0;
    block->size = bytes;
    // A moveable block of size zero gets no data, so LockBlock later reports ERROR_DISCARDED for
    // it; a fixed block of size zero gets one byte.
    if (bytes > 0 || !block->moveable) {
        // A fixed block of size zero still gets an address of its own.
        block->data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
        // The record is freed by its unique_ptr and nothing has been registered.
        if (!block->data) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }

    // The memory is allocated before the mutex is taken, so malloc never runs under it.
    Blocks &blocks = AllBlocks();
    std::lock_guard lock(blocks.mutex);
    // The handle is taken before the record is moved into the map, since block is empty after the
    // move.
    const void *handle = block->moveable ? static_cast<const void *>(block.get()) : block->data;
    if (block->moveable && block->data) blocks.moveableByData[block->data] = block.get();
    blocks.byHandle[handle] = std::move(block);
    return const_cast<void *>(handle);
}

LPVOID LockBlock(HGLOBAL memory)
{
    Blocks &blocks = AllBlocks();
    std::lock_guard lock(blocks.mutex);
    Block *block = Find(blocks, memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Fixed blocks are returned without counting.
    if (!block->moveable) return block->data;
    if (!block->data) {
        SetLastError(ERROR_DISCARDED);
        return nullptr;
    }
    ++block->lockCount;
    return block->data;
}

// TRUE while locks remain. The last unlock returns FALSE with NO_ERROR, and unlocking a fixed or
// unlocked block returns FALSE with ERROR_NOT_LOCKED. For example, two locks then two unlocks give
// TRUE, then FALSE with NO_ERROR.
BOOL UnlockBlock(HGLOBAL memory)
{
    Blocks &blocks = AllBlocks();
    std::lock_guard lock(blocks.mutex);
    Block *block = Find(blocks, memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!block->moveable || block->lockCount == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    --block->lockCount;
    if (block->lockCount == 0) {
        SetLastError(NO_ERROR);
        return FALSE;
    }
    return TRUE;
}

// Null on success; the given handle is returned on failure.
HGLOBAL FreeBlock(HGLOBAL memory)
{
    std::unique_ptr<Block> released;
    {
        Blocks &blocks = AllBlocks();
        std::lock_guard lock(blocks.mutex);
        auto found = blocks.byHandle.find(memory);
        if (found == blocks.byHandle.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return memory;
        }
        // The record leaves the registry under the mutex; its memory is freed after the mutex is
        // let go, and free does nothing for a moveable block that never had data.
        released = std::move(found->second);
        blocks.byHandle.erase(found);
        if (released->moveable && released->data) blocks.moveableByData.erase(released->data);
    }
    std::free(released->data);
    return nullptr;
}

SIZE_T BlockSize(HGLOBAL memory)
{
    Blocks &blocks = AllBlocks();
    std::lock_guard lock(blocks.mutex);
    Block *block = Find(blocks, memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // The requested size, so a fixed block of size zero reports 0 though one byte backs it.
    return block->size;
}

HGLOBAL BlockHandle(LPCVOID pointer)
{
    Blocks &blocks = AllBlocks();
    std::lock_guard lock(blocks.mutex);
    // A fixed block's pointer is its own handle. A moveable block's handle is not accepted here,
    // only its data address.
    if (Block *block = Find(blocks, pointer); block && !block->moveable) return const_cast<void *>(pointer);
    auto found = blocks.moveableByData.find(pointer);
    if (found != blocks.moveableByData.end()) return found->second;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

}  // namespace mfpwin
