// The small modal box that asks for a user name and password when the update
// server answers 401.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class CCredentialsDialog : public wxDialog {
public:
    enum {
        ID_USER_NAME = 1101,
        ID_PASSWORD = 1102,
    };

    // `prompt` says who asks (the server, its realm, whether it is encrypted).
    CCredentialsDialog(wxWindow* parent, const wxString& prompt);

    wxString GetUserName() const;
    wxString GetPassword() const;
    // Empties both boxes, once their texts have been taken.
    void Clear();

private:
    wxTextCtrl* m_userName;
    wxTextCtrl* m_password;
};
