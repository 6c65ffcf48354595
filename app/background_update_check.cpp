/*
 * Runs one update check as a blocking call on the dialog's thread while a worker thread does the
 * fetch. After consent, Run waits in two stages, a short event loop and then a modal progress box,
 * both polling `done` with a timer. The worker hands credentials questions back through CallAfter,
 * so those loops must keep running for them to be answered. The result, text and error are locals
 * that Run reads only after joining the worker.
 */
#include "background_update_check.h"
#include "wipe.h"

#include "http_text_fetcher.h"
#include "session_end.h"
#include "update_progress_dialog.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <future>
#include <memory>
#include <string.h>
#include <thread>

namespace {

// Needs no lock: only Run touches it, on the dialog's thread. The loops inside Run can dispatch
// another click.
bool s_running = false;

// A credentials question handed from the worker to the dialog's thread.
struct CredentialsRequest {
    std::promise<bool> answer;
    std::string user;
    std::string password;
};

} // namespace

void CBackgroundUpdateCheck::Run(const std::string& url)
{
    if (s_running)
        return;
    s_running = true;
    struct Running {
        ~Running() { s_running = false; }
    } running;

    if (!m_ui.Ask(kUpdateConsentText, kUpdateConsentCaption))
        return;

    wxBusyCursor busy;
    CFetchCancel cancel;
    std::atomic<bool> done{false};
    std::string text;
    std::exception_ptr error;
    FetchResult result = FetchResult::Failed;

    // The 401 question runs on this thread; the worker waits for it, or
    // gives up once the check is cancelled.
    const auto askCredentials = [this, &cancel](const CredentialsChallenge& challenge, std::string& user,
                                                std::string& password) {
        // Shared with the queued call, which may still run after a cancelled worker has stopped
        // waiting.
        auto request = std::make_shared<CredentialsRequest>();
        std::future<bool> answer = request->answer.get_future();
        CallAfter([this, request, challenge] {
            bool confirmed = false;
            try {
                confirmed = m_ui.AskCredentials(challenge, request->user, request->password);
            } catch (...) {
                // else: an unconfirmed request
            }
            // Reached after an exception too; otherwise the worker would wait until a cancel.
            request->answer.set_value(confirmed);
        });
        while (answer.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
            if (cancel.Cancelled())
                return false;
        }
        const bool confirmed = answer.get();
        user.swap(request->user);
        password.swap(request->password);
        // After the swap these hold the caller's former strings.
        Wipe(request->user);
        Wipe(request->password);
        return confirmed;
    };

    std::thread worker([&] {
        try {
            result = FetchHttpText(url, &text, askCredentials, {}, &cancel);
        } catch (...) {
            // An exception leaving a thread function would terminate the program, so it is carried
            // over to Run.
            error = std::current_exception();
        }
        // Set last, once result, text and error are final.
        done = true;
        wxWakeUpIdle();
    });

    // The first half second: the dialog repaints but takes no input, and no
    // box flashes up for a prompt answer.
    const auto start = std::chrono::steady_clock::now();
    {
        wxWindowDisabler disabler;
        CSessionOwnLoop own;
        wxGUIEventLoop loop;
        wxTimer tick;
        tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const bool late = std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(kProgressDelayMs);
            // While a box opened from this loop runs its own loop, that one is active; the exit
            // then waits for a later tick.
            if ((done || late || SessionEndSignal() != 0) && wxEventLoopBase::GetActive() == &loop)
                loop.Exit();
        });
        tick.Start(10);
        if (!done)
            loop.Run();
    }

    bool cancelled = false;
    if (!done && SessionEndSignal() == 0) {
        CUpdateProgressDialog progress(m_parent);
        wxTimer tick;
        tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            // The fetch may finish before ShowModal has started; the repeating tick catches that.
            if (done && progress.IsModal())
                progress.EndModal(wxID_OK);
        });
        tick.Start(20);
        cancelled = progress.ShowModal() != wxID_OK;
    }
    // Must precede the join, which would otherwise last as long as the transfer.
    if (cancelled || SessionEndSignal() != 0)
        cancel.Cancel();
    worker.join();

    if (cancelled || result == FetchResult::Cancelled || SessionEndSignal() != 0)
        return;
    // Rethrown only after the join, since destroying a joinable thread terminates the program.
    if (error)
        std::rethrow_exception(error);
    ShowUpdateAnswer(m_ui, text);
}
