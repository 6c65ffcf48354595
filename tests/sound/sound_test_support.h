// Modal-dialog interception for the sound tests.
#pragma once

#include <stdexcept>
#include <string>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

// wxTEST_DIALOG reports an unmet or surprised expectation through this class:
// throwing ends the test with a failure instead of leaving the real dialog
// on screen, which would block the run.
class ThrowingModalHook;
#define wxTEST_DIALOG_HOOK_CLASS ThrowingModalHook
#include <wx/testing.h>

class ThrowingModalHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;

protected:
    void ReportFailure(const wxString& msg) override { throw std::runtime_error(msg.utf8_string()); }
};

inline std::string DescribeDialog(wxDialog* dialog)
{
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        return "message box \"" + box->GetTitle().utf8_string() + "\": \"" + box->GetMessage().utf8_string() + "\"";
    return "dialog \"" + dialog->GetTitle().utf8_string() + "\"";
}
