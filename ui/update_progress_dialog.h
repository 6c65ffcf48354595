// The small modal box shown while the update check waits for the server:
// "Checking for updates...", an indeterminate bar and Cancel.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

class wxGauge;

class CUpdateProgressDialog : public wxDialog {
public:
    explicit CUpdateProgressDialog(wxWindow* parent);

    // Cancel (the button, Esc or the close box) ends the modal run with
    // wxID_CANCEL; the owner ends it with wxID_OK when the fetch is done.

private:
    void OnPulse(wxTimerEvent& event);

    wxGauge* m_bar;
    wxTimer m_pulse;

    wxDECLARE_EVENT_TABLE();
};
