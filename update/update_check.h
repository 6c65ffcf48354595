// The update check: asks for consent, fetches the version file and tells the
// user whether a newer release exists. No user-interface toolkit here: the
// caller supplies the boxes through UpdateUi.
#pragma once

#include <string>

class UpdateUi {
public:
    enum class Style {
        Question,  // Yes and No buttons, question icon
        Error,     // OK button, error icon
        Plain,     // OK button, no icon
    };

    virtual ~UpdateUi() = default;
    // A Yes/No question; true only for Yes.
    virtual bool Ask(const std::string& text, const std::string& caption) = 0;
    virtual void ShowMessage(const std::string& text, const std::string& caption, Style style) = 0;
    // Asked when the server answers 401; false when the user does not confirm.
    // The credentials live only for the one resend.
    virtual bool AskCredentials(std::string& user, std::string& password) = 0;
};

// Everything after the click sound: the consent question (skipped when
// `askConsent` is false), the fetch of `url` and the answer. Texts are UTF-8.
void RunUpdateCheck(UpdateUi& ui, const std::string& url, bool askConsent = true);
