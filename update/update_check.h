// The update check: asks for consent, fetches the version file and tells the
// user whether a newer release exists. No user-interface toolkit here: the
// caller supplies the boxes through UpdateUi.
#pragma once

#include <string>
#include <string_view>

#include "http_text_fetcher.h"
#include "update_texts.h"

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
    // `challenge` names the server and realm (CredentialsPromptText words it).
    virtual bool AskCredentials(const CredentialsChallenge& challenge, std::string& user, std::string& password) = 0;
};

enum class UpdateOutcome {
    Declined,         // the user said No; nothing was fetched or shown
    NoData,           // kNoUpdateDataText: the download failed or the text is empty or holds "404"
    Malformed,        // MalformedUpdateText: fewer than two fields
    Current,          // CurrentVersionText
    UpdateAvailable,  // UpdateAvailableText
};

struct UpdateMessage {
    UpdateOutcome outcome;
    std::string text;  // UTF-8
    std::string caption;
    UpdateUi::Style style;
};

// The answer for a downloaded version file (Windows-1252 bytes, empty when the
// download was refused or failed), compared with `currentVersion` byte for byte.
UpdateMessage EvaluateUpdateText(std::string_view text, std::string_view currentVersion,
                                 std::string_view supportContact);

// Everything after the click sound: the consent question (skipped when
// `askConsent` is false), the fetch of `url` and the answer. Texts are UTF-8.
// A connection that breaks while the version file is being read shows no
// answer: the CHttpReadError (a std::runtime_error) leaves this function for
// the caller's general handling of a failed command.
UpdateOutcome RunUpdateCheck(UpdateUi& ui, const std::string& url, bool askConsent = true);

// The last step of the check on its own, for a caller that fetched the
// version file elsewhere (on another thread): shows the answer for `text`.
UpdateOutcome ShowUpdateAnswer(UpdateUi& ui, std::string_view text);
