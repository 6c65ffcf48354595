// An UpdateUi for tests: answers from a script and records every box.
#pragma once

#include "update_check.h"

#include <string>
#include <vector>

// The test sets the answers before the call and reads the recorded boxes after it; questions and
// messages are kept in separate lists, each in call order.
class RecordingUpdateUi : public UpdateUi {
public:
    struct Box {
        std::string text;
        std::string caption;
        Style style;

        // Lets a test compare text, caption and style in one expectation.
        bool operator==(const Box&) const = default;
    };

    bool answerYes = true;
    bool confirmCredentials = false;
    std::string user;
    std::string password;

    std::vector<Box> questions;
    std::vector<Box> messages;
    int credentialRequests = 0;
    std::vector<CredentialsChallenge> challenges;

    bool Ask(const std::string& text, const std::string& caption) override
    {
        questions.push_back({text, caption, Style::Question});
        return answerYes;
    }

    void ShowMessage(const std::string& text, const std::string& caption, Style style) override
    {
        messages.push_back({text, caption, style});
    }

    bool AskCredentials(const CredentialsChallenge& challenge, std::string& userOut, std::string& passwordOut) override
    {
        ++credentialRequests;
        challenges.push_back(challenge);
        // The request is already recorded here, so a cancelled one counts too, and the caller's
        // strings stay untouched.
        if (!confirmCredentials)
            return false;
        userOut = user;
        passwordOut = password;
        return true;
    }
};
