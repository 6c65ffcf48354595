// The application object: runs the main dialog and ends the program when it
// closes.
#pragma once

#include <wx/app.h>

class CScriptDbApp : public wxApp {
public:
    // The program's options are answered before wx starts (command_line.h).
    bool OnInit() override;
    // Runs the main dialog modally; 0 once it has closed, however it closed,
    // or 128 + the signal when SIGTERM, SIGHUP or SIGINT ended it.
    int OnRun() override;
    // A command that throws ends in a box with the exception's text; the
    // dialog stays open.
    bool OnExceptionInMainLoop() override;
    void OnUnhandledException() override;

private:
    // Log-off and shutdown (Windows sends them): see the .cpp.
    void OnQueryEndSession(wxCloseEvent& event);
    void OnEndSession(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// Shows the box for the exception that is being handled now.
void ReportCurrentException();
