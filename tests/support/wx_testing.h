// Shared by the test programs that show wx dialogs: the hook that
// wxTEST_DIALOG reports through, and their main.
#pragma once

#include <functional>
#include <stdexcept>

#include <wx/app.h>
#include <wx/modalhook.h>

// An unmet or surprised expectation throws: the test fails instead of a real
// dialog waiting on screen for ever.
class ThrowingModalHook;
#define wxTEST_DIALOG_HOOK_CLASS ThrowingModalHook
#include <wx/testing.h>

class ThrowingModalHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;

protected:
    void ReportFailure(const wxString& msg) override { throw std::runtime_error(msg.utf8_string()); }
};

struct WxTestOptions {
    bool callOnInit = true;     // run the application's OnInit before the tests
    bool throwOnAssert = true;  // a failed wx assertion throws; otherwise it adds a failure and goes on
    bool logging = false;       // wx logging stays on (its messages can show as boxes)
    // Dialogs that may run for real (a test drives them); any other dialog
    // that no wxTEST_DIALOG expects fails the test and is cancelled.
    std::function<bool(wxDialog*)> runsForReal;
};

// GoogleTest on top of `app` (wx deletes it), started on the display. Returns
// the tests' status, or 1 when wx cannot start.
int RunWxTests(int argc, char** argv, wxApp* app, const WxTestOptions& options = {});
