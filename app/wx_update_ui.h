// The update check's boxes as wx dialogs owned by a parent window.
#pragma once

#include "update_check.h"

class wxWindow;

class CWxUpdateUi : public UpdateUi {
public:
    explicit CWxUpdateUi(wxWindow* parent) : m_parent(parent) {}

    bool Ask(const std::string& text, const std::string& caption) override;
    void ShowMessage(const std::string& text, const std::string& caption, Style style) override;
    bool AskCredentials(const CredentialsChallenge& challenge, std::string& user, std::string& password) override;

private:
    wxWindow* m_parent;
};
