// GetQX4DeviceCfgEx and GetQX4DeviceCfg: the configuration retrieval on a worker thread, with
// the progress dialog on the caller's thread or a plain wait.
#include <memory>
#include <new>

#include "afx/afx_module.h"
#include "address/snmp_sessions.h"
#include "common/c_boundary.h"
#include "devcfg/exports/progress_dialog.h"
#include "devcfg/retrieval.h"
#include "resources/tolsen/tolsen_ids.h"
#include "tolsen.h"

using namespace mfpdevcfg;

namespace {

// The events and the worker of one call, closed when the call ends.
struct CallHandles {
    HANDLE ready = nullptr;
    HANDLE cancel = nullptr;
    HANDLE worker = nullptr;
    ~CallHandles()
    {
        for (HANDLE handle : {ready, cancel, worker})
            if (handle != nullptr) CloseHandle(handle);
    }
};

// The cancel event is named after the printer, "\" turned into "-" so that a connection's
// name (\\server\queue) is a valid event name.
HANDLE CreateCancelEvent(const RetrievalContext &context)
{
    char name[kPrinterNameCopySize];
    for (size_t i = 0; i < sizeof name; ++i) name[i] = context.printerName[i] == '\\' ? '-' : context.printerName[i];
    return CreateEventA(nullptr, FALSE, FALSE, name);
}

DWORD WINAPI RetrievalWorker(LPVOID parameter)
{
    RetrievalContext &context = *static_cast<RetrievalContext *>(parameter);
    const int retrieved = mfpcommon::CallAtBoundary(0, [&] { return RetrieveDeviceConfiguration(context); });
    if (retrieved == 1) {
        WaitForSingleObject(context.readyEvent, INFINITE);
        context.succeeded = 1;
        if (context.showDialog == 1) SendMessageA(context.dialog, WM_COMMAND, 1, 0);
    } else {
        if (context.failure == 0) context.failure = ERROR_INTERNAL_ERROR;
        context.failed = 1;
        context.succeeded = 0;
        WaitForSingleObject(context.readyEvent, INFINITE);
        if (context.showDialog == 1) SendMessageA(context.dialog, WM_COMMAND, 2, 0);
    }
    return 0;
}

int RunRetrieval(TOLSEN_DEVICE_CONFIG *record, HANDLE printer, int showDialog, int *unreachableLatch,
                 char *discoveryDataFile)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return TOLSEN_CFG_FAILED;
    }
    std::unique_ptr<RetrievalContext> context;
    try {
        context = std::make_unique<RetrievalContext>();
    } catch (const std::bad_alloc &) {
        // No context, no retrieval: the record stays as it is and the call reports 1.
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return TOLSEN_CFG_DONE;
    }
    // The SNMP engine's one-time set-up (random state among it) happens on the caller's thread,
    // which outlives the call, rather than on the worker, whose thread-local state would
    // otherwise still be unwinding when a caller exits right after the export returns.
    mfpaddress::SocketScope sockets;
    CopyPrinterName(*context, *record);
    context->printer = printer;
    context->record = record;
    context->resources = AfxGetResourceHandle();
    if (unreachableLatch != nullptr) context->unreachableLatch = *unreachableLatch;

    CallHandles handles;
    handles.ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    handles.cancel = CreateCancelEvent(*context);
    if (handles.ready == nullptr) return TOLSEN_CFG_FAILED;
    context->readyEvent = handles.ready;
    context->cancelEvent = handles.cancel;
    context->showDialog = showDialog;
    context->discoveryDataFile = discoveryDataFile;

    // A platform thread rather than the class library's: the class library's thread runs its
    // own start and end code inside this library, so a caller that unloads the library as soon
    // as the export returns would pull that code from under the ending thread. The platform's
    // thread only calls into the library for the worker itself, and the wait ends after that.
    handles.worker = CreateThread(nullptr, 0, RetrievalWorker, context.get(), 0, nullptr);
    if (handles.worker == nullptr) return TOLSEN_CFG_FAILED;
    auto waitForWorker = [&] { WaitForSingleObject(handles.worker, INFINITE); };

    int result;
    if (showDialog == 1) {
        const INT_PTR end =
            DialogBoxParamA(context->resources, MAKEINTRESOURCEA(IDD_TOLSEN_PROGRESS), GetActiveWindow(),
                            ProgressDialogProc, reinterpret_cast<LPARAM>(context.get()));
        if (end == -1) {
            // No dialog: release the worker and take its result as without a dialog.
            SetEvent(context->readyEvent);
            waitForWorker();
            result = context->succeeded == 1 ? TOLSEN_CFG_DONE : TOLSEN_CFG_FAILED;
        } else {
            if (end == 0) {
                result = TOLSEN_CFG_DONE;
            } else if (context->failed != 0) {
                context->failed = 0;
                result = TOLSEN_CFG_FAILED;
            } else {
                // Cancelled: the retrieval goes on to its end; others may watch the event.
                SetEvent(context->cancelEvent);
                result = TOLSEN_CFG_CANCELLED;
            }
            waitForWorker();
        }
    } else {
        SetEvent(context->readyEvent);
        waitForWorker();
        result = context->succeeded == 1 ? TOLSEN_CFG_DONE : TOLSEN_CFG_FAILED;
    }

    if (unreachableLatch != nullptr) *unreachableLatch = context->unreachableLatch;
    // After a retrieval that read nothing beyond the probe, the result stays 1 and the failure
    // of the reads is the last error.
    SetLastError(result == TOLSEN_CFG_CANCELLED ? ERROR_CANCELLED : context->failure);
    return result;
}

}  // namespace

TOLSEN_API int GetQX4DeviceCfgEx(TOLSEN_DEVICE_CONFIG *record, HANDLE printer, int showDialog, int *unreachableLatch,
                                 char *discoveryDataFile)
{
    return mfpcommon::CallAtBoundary(TOLSEN_CFG_FAILED, [&] {
        return RunRetrieval(record, printer, showDialog, unreachableLatch, discoveryDataFile);
    });
}

TOLSEN_API int GetQX4DeviceCfg(TOLSEN_DEVICE_CONFIG *record, HANDLE printer)
{
    return mfpcommon::CallAtBoundary(TOLSEN_CFG_FAILED,
                                     [&] { return RunRetrieval(record, printer, 1, nullptr, nullptr); });
}
