// The global, local and process heaps: one set of registered blocks behind all three, so memory
// from one may be released through another as on Windows.
#include "kernel/memory_blocks.h"

#include "mfpwin/kernel.h"
#include "common/c_boundary.h"

// The Global and Local pairs forward to the same block functions with their flags unchanged, so a
// block may be freed through either.
MFPAPI HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    return mfpcommon::CallAtBoundary<HGLOBAL>(nullptr,
                                              [&]() -> HGLOBAL { return mfpwin::AllocateBlock(flags, bytes); });
}
MFPAPI LPVOID GlobalLock(HGLOBAL memory)
{
    return mfpcommon::CallAtBoundary<LPVOID>(nullptr, [&]() -> LPVOID { return mfpwin::LockBlock(memory); });
}
MFPAPI BOOL GlobalUnlock(HGLOBAL memory)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL { return mfpwin::UnlockBlock(memory); });
}
MFPAPI HGLOBAL GlobalFree(HGLOBAL memory)
{
    return mfpcommon::CallAtBoundary<HGLOBAL>(nullptr, [&]() -> HGLOBAL { return mfpwin::FreeBlock(memory); });
}
MFPAPI SIZE_T GlobalSize(HGLOBAL memory)
{
    return mfpcommon::CallAtBoundary<SIZE_T>(0, [&]() -> SIZE_T { return mfpwin::BlockSize(memory); });
}
MFPAPI HGLOBAL GlobalHandle(LPCVOID pointer)
{
    return mfpcommon::CallAtBoundary<HGLOBAL>(nullptr, [&]() -> HGLOBAL { return mfpwin::BlockHandle(pointer); });
}

MFPAPI HLOCAL LocalAlloc(UINT flags, SIZE_T bytes)
{
    return mfpcommon::CallAtBoundary<HLOCAL>(nullptr, [&]() -> HLOCAL { return mfpwin::AllocateBlock(flags, bytes); });
}
MFPAPI LPVOID LocalLock(HLOCAL memory)
{
    return mfpcommon::CallAtBoundary<LPVOID>(nullptr, [&]() -> LPVOID { return mfpwin::LockBlock(memory); });
}
MFPAPI BOOL LocalUnlock(HLOCAL memory)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL { return mfpwin::UnlockBlock(memory); });
}
MFPAPI HLOCAL LocalFree(HLOCAL memory)
{
    return mfpcommon::CallAtBoundary<HLOCAL>(nullptr, [&]() -> HLOCAL { return mfpwin::FreeBlock(memory); });
}
MFPAPI SIZE_T LocalSize(HLOCAL memory)
{
    return mfpcommon::CallAtBoundary<SIZE_T>(0, [&]() -> SIZE_T { return mfpwin::BlockSize(memory); });
}

namespace {
// The process heap is a name only; its blocks are the same registered blocks.
int processHeap;
}  // namespace

// The handle is the address of a static int: non-null and distinct from any heap block.
MFPAPI HANDLE GetProcessHeap(void)
{
    return mfpcommon::CallAtBoundary<HANDLE>(nullptr, [&]() -> HANDLE { return &processHeap; });
}

MFPAPI LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes)
{
    return mfpcommon::CallAtBoundary<LPVOID>(nullptr, [&]() -> LPVOID {
        // Only the process heap's handle is accepted here.
        if (heap != &processHeap) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // HEAP_ZERO_MEMORY becomes GMEM_ZEROINIT, and every other HeapAlloc flag is ignored.
        return mfpwin::AllocateBlock((flags & HEAP_ZERO_MEMORY) ? GMEM_ZEROINIT : GMEM_FIXED, bytes);
    });
}

MFPAPI BOOL HeapFree(HANDLE heap, DWORD, LPVOID memory)
{
    return mfpcommon::CallAtBoundary<BOOL>(FALSE, [&]() -> BOOL {
        if (heap != &processHeap) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Freeing null succeeds. Otherwise success is read from FreeBlock returning null, and the
        // flags argument is ignored.
        return memory == nullptr || mfpwin::FreeBlock(memory) == nullptr;
    });
}
