#include "wx_testing.h"

#include "wx_run.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <string>

namespace {

std::string DescribeDialog(wxDialog* dialog)
{
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        return "message box \"" + box->GetTitle().utf8_string() + "\": \"" + box->GetMessage().utf8_string() + "\"";
    return "dialog \"" + dialog->GetTitle().utf8_string() + "\"";
}

// Catches any modal dialog that no test expects. Registered first, so the
// hooks of wxTEST_DIALOG, registered later, see dialogs before it does.
// Answering it keeps a faulty program from blocking the run.
class UnexpectedDialogGuard : public wxModalDialogHook {
public:
    explicit UnexpectedDialogGuard(std::function<bool(wxDialog*)> runsForReal) : m_runsForReal(std::move(runsForReal))
    {
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (m_runsForReal && m_runsForReal(dialog))
            return wxID_NONE;
        ADD_FAILURE() << "Unexpected dialog: " << DescribeDialog(dialog);
        return wxID_CANCEL;
    }

private:
    std::function<bool(wxDialog*)> m_runsForReal;
};

// A failed wx assertion must fail the test rather than open a blocking box.
void ThrowOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    throw std::runtime_error("wx assertion at " + file.utf8_string() + ":" + std::to_string(line) + " in " +
                             func.utf8_string() + ": " + cond.utf8_string() + " " + msg.utf8_string());
}

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}

} // namespace

int ExpectMessage::OnInvoked(wxMessageDialog* box) const
{
    // What a message box's style says: its buttons, their default and its icon.
    constexpr long kStyleMask = wxOK | wxCANCEL | wxYES_NO | wxNO_DEFAULT | wxCANCEL_DEFAULT | wxHELP | wxICON_MASK;
    const std::string text = box->GetMessage().utf8_string();
    if (m_textStart) {
        EXPECT_EQ(text.substr(0, m_text.size()), m_text) << text;
    } else {
        EXPECT_EQ(text, m_text);
    }
    EXPECT_EQ(box->GetTitle().utf8_string(), m_caption) << "box \"" << m_text << "\"";
    EXPECT_EQ(box->GetMessageDialogStyle() & kStyleMask, m_style) << "box \"" << m_text << "\"";
    if (m_owner) {
        EXPECT_EQ(box->GetParent(), m_owner) << "box \"" << m_text << "\"";
    }
    if (m_noOwner) {
        EXPECT_EQ(box->GetParent(), nullptr) << "box \"" << m_text << "\"";
    }
    return m_answer;
}

int RunWxTests(int argc, char** argv, wxApp* app, const WxTestOptions& options)
{
    testing::InitGoogleTest(&argc, argv);
    return RunInWxApp(argc, argv, app, options.callOnInit, [&] {
        wxSetAssertHandler(options.throwOnAssert ? ThrowOnAssert : FailOnAssert);
        if (!options.logging)
            wxLog::EnableLogging(false);
        UnexpectedDialogGuard guard(options.runsForReal);
        guard.Register();
        return RUN_ALL_TESTS();
    });
}
