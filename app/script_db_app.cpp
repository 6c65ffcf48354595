#include "script_db_app.h"

#include "app_texts.h"
#include "click_sound.h"
#include "message_box.h"
#include "script_db_dlg.h"
#include "session_end.h"
#include "version_block.h"

#include <exception>

wxBEGIN_EVENT_TABLE(CScriptDbApp, wxApp)
    EVT_QUERY_END_SESSION(CScriptDbApp::OnQueryEndSession)
    EVT_END_SESSION(CScriptDbApp::OnEndSession)
wxEND_EVENT_TABLE()

void ReportCurrentException()
{
    wxString text;
    try {
        throw;
    } catch (const std::exception& e) {
        text = wxString::FromUTF8(e.what());
    } catch (...) {
        // else: nothing to tell but the fact
    }
    if (text.empty())
        text = kInternalErrorText;
    wxWindow* owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const wxString caption = wxTheApp ? wxTheApp->GetAppName() : wxString();
    ShowMessageBox(owner, text, caption, wxOK | wxICON_ERROR);
}

bool CScriptDbApp::OnInit()
{
    // The names desktops show for the program come from its version block.
    if (const char* company = VersionBlockString("CompanyName"))
        SetVendorName(company);
    if (const char* product = VersionBlockString("ProductName"))
        SetAppDisplayName(product);
    InstallSessionSignals();
    return true;
}

int CScriptDbApp::OnRun()
{
    // wx treats a false OnInit as a failed start (status 255), and a true one
    // enters a main loop that nothing would end. The dialog runs here instead.
    {
        CScriptDbDlg dialog(nullptr);
        SetTopWindow(&dialog);
        dialog.ShowModal();
    }
    CloseClickSound();
    // Ended by a signal: the status a shell shows for one.
    if (const int signal = SessionEndSignal())
        return 128 + signal;
    return 0;
}

bool CScriptDbApp::OnExceptionInMainLoop()
{
    ReportCurrentException();
    return true;
}

void CScriptDbApp::OnUnhandledException()
{
    ReportCurrentException();
}

// wx would answer the session's end by closing the top window, which is the
// cancel path: the exit question would hold up the log-off. Nothing is
// unsaved and, as with a signal, the user did not cancel: the session may
// end, and the system ends the process after the second event (wx would
// first destroy the windows under the running modal loops).
void CScriptDbApp::OnQueryEndSession(wxCloseEvent&)
{
}

void CScriptDbApp::OnEndSession(wxCloseEvent&)
{
}
