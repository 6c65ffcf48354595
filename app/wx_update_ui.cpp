/*
 * Puts the update check's questions, notices and credential requests on screen as boxes owned by
 * the parent window. Texts arrive as UTF-8 and are converted for wx. Credentials go back as UTF-8
 * through TakeSecret, which wipes each intermediate string it handles.
 */
#include "wx_update_ui.h"
#include "wipe.h"

#include "credentials_dialog.h"
#include "message_box.h"

#include <string.h>

bool CWxUpdateUi::Ask(const std::string& text, const std::string& caption)
{
    return ShowMessageBox(m_parent, wxString::FromUTF8(text), wxString::FromUTF8(caption),
                          wxYES_NO | wxICON_QUESTION) == wxID_YES;
}

void CWxUpdateUi::ShowMessage(const std::string& text, const std::string& caption, Style style)
{
    // Style::Plain keeps these flags. A Question box shows Yes and No, but the answer is dropped
    // here, so a caller that needs it uses Ask.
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
    ShowMessageBox(m_parent, wxString::FromUTF8(text), wxString::FromUTF8(caption), flags);
}

namespace {

// Moves the UTF-8 of `secret` into `out` and overwrites every copy on the way.
void TakeSecret(wxString& secret, std::string& out)
{
    wxScopedCharBuffer utf8 = secret.utf8_str();
    out.assign(utf8.data(), utf8.length());
    WipeBytes(utf8.data(), utf8.length());
    // Overwritten before clear(), which by itself need not erase the characters.
    for (wxString::iterator i = secret.begin(); i != secret.end(); ++i)
        *i = wxUniChar(0);
    secret.clear();
}

} // namespace

bool CWxUpdateUi::AskCredentials(const CredentialsChallenge& challenge, std::string& user, std::string& password)
{
    CCredentialsDialog dialog(m_parent, wxString::FromUTF8(CredentialsPromptText(challenge)));
    // On cancel, user and password keep what the caller had in them.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    wxString userText = dialog.GetUserName();
    wxString passwordText = dialog.GetPassword();
    // The text boxes' own copies go too; GTK's buffers behind them are out of our reach.
    dialog.Clear();
    // UTF-8 takes at most four bytes a character, so 10 characters reserve 40 bytes and the assign
    // in TakeSecret fits without reallocating.
    user.reserve(userText.length() * 4);
    password.reserve(passwordText.length() * 4);
    TakeSecret(userText, user);
    TakeSecret(passwordText, password);
    return true;
}
