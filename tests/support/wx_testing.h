// Shared by the test programs that show wx dialogs: the hook that
// wxTEST_DIALOG reports through, and their main.
#pragma once

#include <functional>
#include <string>
#include <stdexcept>

#include <wx/app.h>
#include <wx/msgdlg.h>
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

// A message box with exactly this text, caption and button and icon style;
// `owner` (when given) must be its parent, and with `noOwner` it has none.
// With `textStart` the text need only start so.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    ExpectMessage(std::string text, std::string caption, long style, int answer = wxID_OK,
                  const wxWindow* owner = nullptr, bool noOwner = false, bool textStart = false)
        : m_text(std::move(text)), m_caption(std::move(caption)), m_style(style), m_answer(answer), m_owner(owner),
          m_noOwner(noOwner), m_textStart(textStart)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* box) const override;
    wxString GetDefaultDescription() const override { return "message box \"" + wxString::FromUTF8(m_text) + "\""; }

private:
    std::string m_text;
    std::string m_caption;
    long m_style;
    int m_answer;
    const wxWindow* m_owner;
    bool m_noOwner;
    bool m_textStart;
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
