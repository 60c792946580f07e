// GetQX4DeviceCfgEx and GetQX4DeviceCfg: the configuration retrieval on a worker thread, with
// the progress dialog on the caller's thread or a plain wait.
#include <memory>
#include <new>

#include "afx/afx_module.h"
#include "afx/afx_thread.h"
#include "common/c_boundary.h"
#include "devcfg/exports/progress_dialog.h"
#include "devcfg/retrieval.h"
#include "resources/tolsen/tolsen_ids.h"
#include "tolsen.h"

using namespace mfpdevcfg;

namespace {

// The events of one call, closed when the call ends.
struct EventPair {
    HANDLE ready = nullptr;
    HANDLE cancel = nullptr;
    ~EventPair()
    {
        if (ready != nullptr) CloseHandle(ready);
        if (cancel != nullptr) CloseHandle(cancel);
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

UINT RetrievalWorker(LPVOID parameter)
{
    RetrievalContext &context = *static_cast<RetrievalContext *>(parameter);
    const int retrieved = mfp::CallAtBoundary(0, [&] { return RetrieveDeviceConfiguration(context); });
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
    std::unique_ptr<RetrievalContext> context(new (std::nothrow) RetrievalContext);
    if (!context) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return TOLSEN_CFG_DONE;
    }
    CopyPrinterName(*context, *record);
    context->printer = printer;
    context->record = record;
    context->resources = AfxGetResourceHandle();
    if (unreachableLatch != nullptr) context->unreachableLatch = *unreachableLatch;

    EventPair events;
    events.ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    events.cancel = CreateCancelEvent(*context);
    if (events.ready == nullptr) return TOLSEN_CFG_FAILED;
    context->readyEvent = events.ready;
    context->cancelEvent = events.cancel;
    context->showDialog = showDialog;
    context->discoveryDataFile = discoveryDataFile;

    // Started suspended only so that the thread object stays until its end has been waited for.
    CWinThread *worker = AfxBeginThread(RetrievalWorker, context.get(), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (worker == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return TOLSEN_CFG_FAILED;
    }
    std::unique_ptr<CWinThread> thread(worker);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();

    int result;
    if (showDialog == 1) {
        const INT_PTR end =
            DialogBoxParamA(context->resources, MAKEINTRESOURCEA(IDD_TOLSEN_PROGRESS), GetActiveWindow(),
                            ProgressDialogProc, reinterpret_cast<LPARAM>(context.get()));
        if (end == -1) {
            // No dialog: release the worker and take its result as without a dialog.
            SetEvent(context->readyEvent);
            thread->WaitForEnd(INFINITE);
            result = context->succeeded == 1 ? TOLSEN_CFG_DONE : TOLSEN_CFG_FAILED;
        } else if (end == 0) {
            result = TOLSEN_CFG_DONE;
        } else if (context->failed != 0) {
            context->failed = 0;
            result = TOLSEN_CFG_FAILED;
        } else {
            SetEvent(context->cancelEvent);
            result = TOLSEN_CFG_CANCELLED;
        }
        thread->WaitForEnd(INFINITE);
    } else {
        SetEvent(context->readyEvent);
        thread->WaitForEnd(INFINITE);
        result = context->succeeded == 1 ? TOLSEN_CFG_DONE : TOLSEN_CFG_FAILED;
    }

    if (unreachableLatch != nullptr) *unreachableLatch = context->unreachableLatch;
    SetLastError(result == TOLSEN_CFG_DONE        ? ERROR_SUCCESS
                 : result == TOLSEN_CFG_CANCELLED ? kErrorCancelled
                                                  : context->failure);
    return result;
}

}  // namespace

TOLSEN_API int GetQX4DeviceCfgEx(TOLSEN_DEVICE_CONFIG *record, HANDLE printer, int showDialog, int *unreachableLatch,
                                 char *discoveryDataFile)
{
    return mfp::CallAtBoundary(TOLSEN_CFG_FAILED, [&] {
        return RunRetrieval(record, printer, showDialog, unreachableLatch, discoveryDataFile);
    });
}

TOLSEN_API int GetQX4DeviceCfg(TOLSEN_DEVICE_CONFIG *record, HANDLE printer)
{
    return mfp::CallAtBoundary(TOLSEN_CFG_FAILED, [&] { return RunRetrieval(record, printer, 1, nullptr, nullptr); });
}
