// What the click-sound tests share: the no-sound warning's expectation and
// a top window for a wrongly owned box to land on.
#pragma once

#include "wx_testing.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

// Answers the no-sound warning with OK after pinning every visible detail
// of it, and counts how often it was shown.
class ExpectSoundWarning : public wxExpectModalBase<wxMessageDialog, ExpectSoundWarning> {
public:
    explicit ExpectSoundWarning(int* shown) : m_shown(shown) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        ++*m_shown;
        EXPECT_EQ(box->GetMessage().utf8_string(),
                  "Whoa! You don't have a sound card.\nThis would be more enjoyable if you had one.");
        EXPECT_EQ(box->GetCaption().utf8_string(), "Audio Problem");
        const long buttonsAndIcon = wxOK | wxCANCEL | wxYES_NO | wxHELP | wxICON_MASK | wxICON_NONE;
        EXPECT_EQ(box->GetMessageDialogStyle() & buttonsAndIcon, wxOK | wxICON_WARNING);
        EXPECT_EQ(box->GetParent(), nullptr) << "the warning must have no owner window";
        // Without an owner the box could sink behind the main dialog, which
        // takes no input while the box is open.
        EXPECT_TRUE(box->GetMessageDialogStyle() & wxSTAY_ON_TOP) << "the warning must stay on top";
        return wxID_OK;
    }

    wxString GetDefaultDescription() const override { return "the \"Audio Problem\" warning"; }

private:
    int* m_shown;
};

// A shown top-level window, so that a box which silently took the
// application's top window as its owner would be caught.
class ScopedTopWindow {
public:
    ScopedTopWindow() : m_frame(new wxFrame(nullptr, wxID_ANY, "Main"))
    {
        m_frame->Show();
        wxTheApp->SetTopWindow(m_frame);
    }
    ~ScopedTopWindow()
    {
        wxTheApp->SetTopWindow(nullptr);
        m_frame->Destroy();
    }
    ScopedTopWindow(const ScopedTopWindow&) = delete;
    ScopedTopWindow& operator=(const ScopedTopWindow&) = delete;

private:
    wxFrame* m_frame;
};
