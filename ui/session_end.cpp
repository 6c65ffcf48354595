#include "session_end.h"

#include "message_box.h"
#include "session_signals.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// Written by the handler, read on the user-interface thread and by the update
// worker: an atomic that needs no lock is safe in both places.
std::atomic<int> s_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// For each own loop running, innermost last: how many modal runs were in
// progress when it began. Runs begun inside it are its to end; the ones
// around it wait until it has returned.
std::vector<std::size_t> s_ownLoops;

extern "C" void NoteSignal(int signal)
{
    int none = 0;
    s_signal.compare_exchange_strong(none, signal);
}

// Knows the modal runs in progress, and refuses new ones once a signal came.
class CModalRuns : public wxModalDialogHook {
public:
    std::vector<wxDialog*> runs;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (s_signal != 0)
            return wxID_CANCEL;
        runs.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        const auto found = std::find(runs.rbegin(), runs.rend(), dialog);
        if (found != runs.rend())
            runs.erase(std::next(found).base());
    }
};

// Ends the innermost modal run, a native message box included.
void EndInnermost(CModalRuns& modal)
{
    if (modal.runs.empty())
        return;
    wxDialog* dialog = modal.runs.back();
    if (EndShownMessageBox(*dialog))
        return;
    if (dialog->IsModal())
        dialog->EndModal(wxID_CANCEL);
}

class CSessionWatch : public wxTimer {
public:
    void Notify() override
    {
        if (s_signal == 0)
            return;
        // A box opened inside an own loop (a question the update check asks
        // while it waits) ends here; the own loop itself watches the signal.
        if (!s_ownLoops.empty() && m_modal.runs.size() <= s_ownLoops.back())
            return;
        EndInnermost(m_modal);
    }
    std::size_t Runs() const { return m_modal.runs.size(); }
    void Start()
    {
        m_modal.Register();
        wxTimer::Start(50);
    }

private:
    CModalRuns m_modal;
};

CSessionWatch* s_watch = nullptr;

} // namespace

void InstallSessionSignals()
{
    if (s_watch != nullptr)
        return;
    InstallSessionSignalHandlers(NoteSignal);
    s_watch = new CSessionWatch;  // lives as long as the program
    s_watch->Start();
}

int SessionEndSignal()
{
    return s_signal;
}

CSessionOwnLoop::CSessionOwnLoop()
{
    s_ownLoops.push_back(s_watch != nullptr ? s_watch->Runs() : 0);
}

CSessionOwnLoop::~CSessionOwnLoop()
{
    s_ownLoops.pop_back();
}
