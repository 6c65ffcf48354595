// Test program for the click sound: GoogleTest on top of an initialised wx
// application, so the no-sound warning can be shown (and intercepted).
#include "sound_test_support.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

namespace {

// Catches any modal dialog that no test expects. Registered first, so the
// hooks of wxTEST_DIALOG, registered later, see dialogs before it does.
// Answering the dialog keeps a faulty program from blocking the test run.
class UnexpectedDialogGuard : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        ADD_FAILURE() << "Unexpected dialog: " << DescribeDialog(dialog);
        return wxID_OK;
    }
};

// A failed wx assertion must fail the test rather than open a blocking box.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot initialise wxWidgets (no display?)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    int status;
    {
        UnexpectedDialogGuard guard;
        guard.Register();
        status = RUN_ALL_TESTS();
    }
    wxEntryCleanup();
    return status;
}
