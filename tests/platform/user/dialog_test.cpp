// Modal dialogs from templates: creation, initialisation, the dialog keys, nested modal
// windows and messages sent from other threads while a dialog runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "template_builder.h"

namespace {

using mfptest::TemplateBuilder;

constexpr int kEditId = 100;
constexpr int kApplyId = 101;

// Filled by RecordingDialog through the pointer that WM_INITDIALOG stores in DWLP_USER.
struct DialogLog {
    LPARAM initParam = 0;
    std::vector<int> commands;
    int messageBoxAnswer = 0;
    HWND dialog = nullptr;
};

// Ends on OK and Cancel; the Apply button asks a question first and ends with 50 + the answer.
INT_PTR CALLBACK RecordingDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // log is null until WM_INITDIALOG stores the pointer, and that case does not use it.
    auto *log = reinterpret_cast<DialogLog *>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<DialogLog *>(lParam)->initParam = lParam;
        reinterpret_cast<DialogLog *>(lParam)->dialog = dialog;
        // TRUE leaves the initial focus to the dialog manager, which puts it on the first tab
        // stop.
        return TRUE;
    case WM_COMMAND:
        // Control notifications other than clicks, such as the edit's, are neither logged nor
        // handled.
        if (HIWORD(wParam) != BN_CLICKED) return FALSE;  // control notifications
        log->commands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
        if (LOWORD(wParam) == kApplyId) {
            // The dialog ends with 50 plus the answer, e.g. 56 for IDYES (6).
            log->messageBoxAnswer = MessageBoxA(dialog, "Apply now?", "Question", MB_YESNO);
            EndDialog(dialog, 50 + log->messageBoxAnswer);
        }
        return TRUE;
    // A dialog procedure's answer to a sent message goes through DWLP_MSGRESULT: 21 gives 42 and 5
    // gives 10.
    case WM_USER + 7: SetWindowLongPtrA(dialog, DWLP_MSGRESULT, wParam * 2); return TRUE;
    default: return FALSE;
    }
}

// The edit comes first, so it holds the first tab stop; OK is the default button. The builder is
// returned by value.
TemplateBuilder StandardTemplate()
{
    TemplateBuilder builder("Standard", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 200, 80);
    builder.Edit(kEditId)
        .Button(kApplyId, "Apply")
        .Button(IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP)
        .Button(IDCANCEL, "Cancel");
    return builder;
}

class DialogTest : public ::testing::Test {
protected:
    // Clears the automation handler, so no later test inherits it.
    void TearDown() override { MfpSetAutomationHandler(nullptr, nullptr); }
    // Runs the dialog modally with &log as its init parameter and returns the value passed to
    // EndDialog.
    INT_PTR Run(const TemplateBuilder &builder, DialogLog &log)
    {
        return DialogBoxIndirectParamA(nullptr, builder.Data(), nullptr, RecordingDialog,
                                       reinterpret_cast<LPARAM>(&log));
    }
};

TEST_F(DialogTest, HeadlessDialogEndsWithCancel)
{
    DialogLog log;
    // With no automation handler the modal dialog gets Cancel, which is logged as a click and ends
    // it.
    EXPECT_EQ(Run(StandardTemplate(), log), IDCANCEL);
    EXPECT_EQ(log.initParam, reinterpret_cast<LPARAM>(&log));
    EXPECT_EQ(log.commands, std::vector<int>{IDCANCEL});
    EXPECT_FALSE(IsWindow(log.dialog));
}

// A dialog procedure that ignores every command is still closed when nobody drives it.
INT_PTR CALLBACK IgnoringDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

TEST_F(DialogTest, HeadlessClosesADialogThatIgnoresEscape)
{
    TemplateBuilder builder = StandardTemplate();
    // Even a procedure that never calls EndDialog comes back with IDCANCEL.
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, builder.Data(), nullptr, IgnoringDialog, 0), IDCANCEL);
}

TEST_F(DialogTest, BadTemplateFails)
{
    DialogLog log;
    // A null template fails with -1.
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, nullptr, nullptr, RecordingDialog, 0), -1);
    TemplateBuilder unknownClass("Bad", WS_POPUP, 10, 10);
    unknownClass.Control(5, 0, "NoSuchControl", "", 0);
    // A marker value is set first, so the check below proves the failing call set the error
    // itself.
    SetLastError(0xDEAD);
    EXPECT_EQ(
        DialogBoxIndirectParamA(nullptr, unknownClass.Data(), nullptr, RecordingDialog, reinterpret_cast<LPARAM>(&log)),
        -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

struct KeyCase {
    const char *name;
    void (*act)(HWND);
    INT_PTR expected;
};

// Adapts the handler signature: the context is the KeyCase to run on the dialog.
void CALLBACK RunKeyCase(HWND dialog, void *context) { static_cast<const KeyCase *>(context)->act(dialog); }

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    const KeyCase cases[] = {
        {"enter", [](HWND d) { MfpAutomationPressEnter(d); }, IDOK},
        {"escape", [](HWND d) { MfpAutomationPressEscape(d); }, IDCANCEL},
        {"enter after moving the default",
         [](HWND d) {
             SendMessageA(d, DM_SETDEFID, IDCANCEL, 0);
             MfpAutomationPressEnter(d);
         },
         IDCANCEL},
        {"enter with the default disabled does nothing",
         [](HWND d) {
             EnableWindow(GetDlgItem(d, IDOK), FALSE);
             MfpAutomationPressEnter(d);
             // Enter with the default button disabled leaves the dialog open, so Cancel is clicked
             // to end it.
             if (IsWindow(d)) MfpAutomationClickId(d, IDCANCEL);
         },
         IDCANCEL},
        {"enter with the default hidden still presses it",
         [](HWND d) {
             ShowWindow(GetDlgItem(d, IDOK), SW_HIDE);
             // The hidden default refuses a click, yet Enter still presses it.
             EXPECT_FALSE(MfpAutomationClickId(d, IDOK));  // a user cannot click what is hidden
             MfpAutomationPressEnter(d);
         },
         IDOK},
    };
    // Each case sets its own handler before Run; the pointer to c stays valid while that case's
    // dialog runs.
    for (const KeyCase &c : cases) {
        MfpSetAutomationHandler(RunKeyCase, const_cast<KeyCase *>(&c));
        DialogLog log;
        EXPECT_EQ(Run(StandardTemplate(), log), c.expected) << c.name;
    }
}

TEST_F(DialogTest, DefaultIdComesFromTheTemplate)
{
    MfpSetAutomationHandler(
        [](HWND d, void *) {
            // The low word is the default id and the high word is DC_HASDEFID.
            EXPECT_EQ(SendMessageA(d, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
            EXPECT_EQ(SendMessageA(d, WM_USER + 7, 21, 0), 42);  // DWLP_MSGRESULT carries the answer
            EXPECT_EQ(GetFocus(), GetDlgItem(d, kEditId));       // first tab stop
            // The handler ends the dialog itself, so Run returns 9.
            EndDialog(d, 9);
        },
        nullptr);
    DialogLog log;
    EXPECT_EQ(Run(StandardTemplate(), log), 9);
}

// A click that opens a message box: the handler is called again for the box, one level deeper.
void CALLBACK NestedHandler(HWND window, void *context)
{
    // The handler runs once for each modal window: at depth 1 for the dialog, then at depth 2 for
    // the message box that Apply opens.
    auto *depths = static_cast<std::vector<int> *>(context);
    MFP_MODAL_INFO info;
    MfpGetModalInfo(window, &info);
    depths->push_back(info.depth);
    if (info.kind == MFP_MODAL_MESSAGEBOX) {
        EXPECT_STREQ(info.text, "Apply now?");
        // Answering Yes closes the box, and the dialog then ends with 50 + IDYES.
        MfpAutomationClickId(window, IDYES);
    } else {
        EXPECT_TRUE(MfpAutomationClickId(window, kApplyId));
    }
}

TEST_F(DialogTest, MessageBoxOverADialogIsNested)
{
    std::vector<int> depths;
    MfpSetAutomationHandler(NestedHandler, &depths);
    DialogLog log;
    EXPECT_EQ(Run(StandardTemplate(), log), 50 + IDYES);
    EXPECT_EQ(log.messageBoxAnswer, IDYES);
    EXPECT_EQ(depths, (std::vector<int>{1, 2}));
}

TEST_F(DialogTest, WorkerThreadSendEndsTheDialog)
{
    // The handler leaves the dialog open; a worker's synchronous message ends it.
    std::atomic<LRESULT> workerResult{-1};
    // The handler stores the worker here, and the test joins it after Run returns.
    std::thread worker;
    struct Context {
        std::thread *worker;
        std::atomic<LRESULT> *result;
    } context{&worker, &workerResult};
    // The handler returns without ending the dialog, so the modal loop must handle the worker's
    // sent messages to finish.
    MfpSetAutomationHandler(
        [](HWND dialog, void *raw) {
            auto *ctx = static_cast<Context *>(raw);
            *ctx->worker = std::thread([dialog, ctx] {
                *ctx->result = SendMessageA(dialog, WM_USER + 7, 5, 0);
                // wParam IDOK has a zero high word, which is BN_CLICKED, so the click is logged
                // and ends the dialog.
                SendMessageA(dialog, WM_COMMAND, IDOK, 0);
            });
        },
        &context);
    DialogLog log;
    EXPECT_EQ(Run(StandardTemplate(), log), IDOK);
    // By now both sends have returned, because the dialog handled them before it ended.
    worker.join();
    // The custom message doubles 5.
    EXPECT_EQ(workerResult.load(), 10);
    EXPECT_EQ(log.commands, std::vector<int>{IDOK});
}

TEST_F(DialogTest, SendToAWindowOfAnEndedThreadReturns)
{
    HWND orphan = nullptr;
    // The thread creates a modeless dialog and ends without destroying it.
    std::thread([&] {
        TemplateBuilder builder = StandardTemplate();
        DialogLog log;
        orphan = CreateDialogIndirectParamA(nullptr, builder.Data(), nullptr, RecordingDialog,
                                            reinterpret_cast<LPARAM>(&log));
    }).join();
    // The window did not outlive its thread.
    EXPECT_FALSE(IsWindow(orphan));
    // A send to the dead handle returns 0 at once instead of blocking.
    EXPECT_EQ(SendMessageA(orphan, WM_USER + 7, 1, 0), 0);
}

// A window destroyed while another thread's message to it waits in its thread's queue: the
// sender gets 0 rather than waiting for a thread that may never look at its queue again (a
// progress dialog cancelled just as its worker reports, the caller then waiting for the worker).
TEST_F(DialogTest, SendToAWindowDestroyedBeforeItsThreadTookTheMessageReturns)
{
    TemplateBuilder builder = StandardTemplate();
    DialogLog log;
    HWND window =
        CreateDialogIndirectParamA(nullptr, builder.Data(), nullptr, RecordingDialog, reinterpret_cast<LPARAM>(&log));
    ASSERT_NE(window, nullptr);
    // Shared ownership keeps the promise alive for the sender even if the test detaches it and
    // returns.
    auto answer = std::make_shared<std::promise<LRESULT>>();
    std::future<LRESULT> answered = answer->get_future();
    std::thread sender([window, answer] { answer->set_value(SendMessageA(window, WM_USER + 7, 5, 0)); });
    // This thread does not look at its queue: the message stays there until the window goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Destroyed while the send is still queued, unread, on this thread.
    DestroyWindow(window);
    // Bounded wait: on timeout the sender is detached, so the test fails instead of hanging in
    // join.
    if (answered.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        sender.detach();
        FAIL() << "the sender still waits for the destroyed window";
    }
    EXPECT_EQ(answered.get(), 0);
    sender.join();
}

TEST_F(DialogTest, PostedMessagesReachTheGetMessageLoop)
{
    HWND window = nullptr;
    std::vector<UINT> received;
    std::thread owner([&] {
        TemplateBuilder builder = StandardTemplate();
        DialogLog log;
        window = CreateDialogIndirectParamA(nullptr, builder.Data(), nullptr, RecordingDialog,
                                            reinterpret_cast<LPARAM>(&log));
        // Both the posted message and the quit are queued. GetMessageA returns the posted message,
        // then returns 0 on WM_QUIT and ends the loop.
        PostMessageA(window, WM_USER + 3, 0, 0);
        PostQuitMessage(4);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) received.push_back(message.message);
        // After the loop, message holds WM_QUIT, whose wParam is the exit code 4.
        received.push_back(static_cast<UINT>(message.wParam));
        DestroyWindow(window);
    });
    owner.join();
    EXPECT_EQ(received, (std::vector<UINT>{WM_USER + 3, 4}));
}

TEST_F(DialogTest, DialogUnitsFollowTheFont)
{
    MfpSetAutomationHandler(
        [](HWND d, void *) {
            // 4 by 8 dialog units is one horizontal and one vertical base unit.
            RECT rect{0, 0, 4, 8};
            MapDialogRect(d, &rect);
            // With 6 by 13 pixel base units, one base unit maps to 6 pixels across and 13 down.
            EXPECT_EQ(rect.right, 6);  // 8-point font: 6 x 13 pixel base units
            EXPECT_EQ(rect.bottom, 13);
            RECT window;
            GetWindowRect(d, &window);
            // The template's width of 200 dialog units gives 200 * 6 / 4 = 300 pixels.
            EXPECT_EQ(window.right - window.left, 200 * 6 / 4);
            EndDialog(d, IDOK);
        },
        nullptr);
    DialogLog log;
    EXPECT_EQ(Run(StandardTemplate(), log), IDOK);
}

}  // namespace
