/*
 * Asks for a user name and password in a modal box. The prompt is wrapped by measuring it in the
 * label's own font before the layout is fitted, so a long text from a server can't widen the box.
 * The caller reads the two texts after the box closes and can then empty the controls with Clear.
 */
#include "credentials_dialog.h"

#include "ui_texts.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// `text` in lines no wider than `width` on `window`: broken at spaces, and a
// word wider than a line (a realm or host name a server made up) broken
// between characters.
wxString Wrapped(const wxWindow& window, const wxString& text, int width)
{
    wxString out;
    wxString line;
    // Measured in pixels with the window's current font, so the font must be set before the text
    // is wrapped.
    const auto fits = [&](const wxString& candidate) { return window.GetTextExtent(candidate).x <= width; };
    const auto endLine = [&] {
        if (!out.empty())
            out += '\n';
        out += line;
        line.clear();
    };
    for (const wxString& word : wxSplit(text, ' ', '\0')) {
        if (!line.empty() && fits(line + ' ' + word)) {
            line += ' ' + word;
            continue;
        }
        if (!line.empty())
            endLine();
        // Where four letters fit, "ab cdefgh" becomes "ab", "cdef" and "gh", and a next word may
        // still join "gh". A character goes onto an empty line without a check, so one wider than
        // the line can't stall the loop.
        for (const wxUniChar c : word) {
            if (!line.empty() && !fits(line + c))
                endLine();
            line += c;
        }
    }
    // The last line is still pending when the words run out.
    endLine();
    return out;
}

} // namespace

CCredentialsDialog::CCredentialsDialog(wxWindow* parent, const wxString& prompt)
    : wxDialog(parent, wxID_ANY, kCredentialsTitle)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(this, wxID_ANY, wxString());
    // As text, not as a label: an '&' from the server marks no mnemonic.
    text->SetLabelText(Wrapped(*text, prompt, FromDIP(300)));
    top->Add(text, wxSizerFlags().Border(wxALL, 10));

    auto* grid = new wxFlexGridSizer(2, 2, 6, 8);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, kUserNameLabel), wxSizerFlags().CenterVertical());
    m_userName = new wxTextCtrl(this, ID_USER_NAME, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
    grid->Add(m_userName, wxSizerFlags().Expand());
    grid->Add(new wxStaticText(this, wxID_ANY, kPasswordLabel), wxSizerFlags().CenterVertical());
    m_password = new wxTextCtrl(this, ID_PASSWORD, wxEmptyString, wxDefaultPosition, wxSize(220, -1),
                                 wxTE_PASSWORD);
    grid->Add(m_password, wxSizerFlags().Expand());
    top->Add(grid, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10));

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 10));
    SetSizerAndFit(top);
    m_userName->SetFocus();
    CentreOnParent();
}

wxString CCredentialsDialog::GetUserName() const
{
    return m_userName->GetValue();
}

wxString CCredentialsDialog::GetPassword() const
{
    return m_password->GetValue();
}

void CCredentialsDialog::Clear()
{
    // ChangeValue, unlike SetValue, sends no text event.
    m_userName->ChangeValue(wxString());
    m_password->ChangeValue(wxString());
}
