/*
 * Shows the update prompts as wx dialogs parented to m_pParent, converting between the caller's
 * UTF-8 strings and wxString.
 */
#include "wx_update_ui.h"

#include "credentials_dialog.h"
#include "message_box.h"

bool CWxUpdateUi::Ask(const std::string& text, const std::string& caption)
{
    // Any result other than wxID_YES counts as a refusal.
    return ShowMessageBox(m_pParent, wxString::FromUTF8(text), wxString::FromUTF8(caption),
                          wxYES_NO | wxICON_QUESTION) == wxID_YES;
}

void CWxUpdateUi::ShowMessage(const std::string& text, const std::string& caption, Style style)
{
    // Style::Plain keeps these flags; the other styles replace them whole.
    long flags = wxOK | wxICON_NONE;
    switch (style) {
    case Style::Question:
        flags = wxYES_NO | wxICON_QUESTION;
        break;
    case Style::Error:
        flags = wxOK | wxICON_ERROR;
        break;
    case Style::Plain:
        break;
    }
    ShowMessageBox(m_pParent, wxString::FromUTF8(text), wxString::FromUTF8(caption), flags);
}

bool CWxUpdateUi::AskCredentials(std::string& user, std::string& password)
{
    CCredentialsDialog dialog(m_pParent);
    // Unless the user confirms, both output strings keep the caller's values.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    user = dialog.GetUserName().utf8_string();
    password = dialog.GetPassword().utf8_string();
    return true;
}
