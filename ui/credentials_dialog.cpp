#include "credentials_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CCredentialsDialog::CCredentialsDialog(wxWindow* parent, const wxString& prompt)
    : wxDialog(parent, wxID_ANY, "Enter Network Password")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(this, wxID_ANY, prompt);
    text->Wrap(FromDIP(300));
    top->Add(text, wxSizerFlags().Border(wxALL, 10));

    auto* grid = new wxFlexGridSizer(2, 2, 6, 8);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "&User name:"), wxSizerFlags().CenterVertical());
    m_pUserName = new wxTextCtrl(this, ID_USER_NAME, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
    grid->Add(m_pUserName, wxSizerFlags().Expand());
    grid->Add(new wxStaticText(this, wxID_ANY, "&Password:"), wxSizerFlags().CenterVertical());
    m_pPassword = new wxTextCtrl(this, ID_PASSWORD, wxEmptyString, wxDefaultPosition, wxSize(220, -1),
                                 wxTE_PASSWORD);
    grid->Add(m_pPassword, wxSizerFlags().Expand());
    top->Add(grid, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10));

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 10));
    SetSizerAndFit(top);
    m_pUserName->SetFocus();
    CentreOnParent();
}

wxString CCredentialsDialog::GetUserName() const
{
    return m_pUserName->GetValue();
}

wxString CCredentialsDialog::GetPassword() const
{
    return m_pPassword->GetValue();
}

void CCredentialsDialog::Clear()
{
    m_pUserName->ChangeValue(wxString());
    m_pPassword->ChangeValue(wxString());
}
