#include "update_check.h"

#include "cp1252.h"
#include "http_text_fetcher.h"
#include "split_text.h"
#include "update_texts.h"
#include "version.h"

#include <vector>

UpdateMessage EvaluateUpdateText(std::string_view text, std::string_view currentVersion,
                                 std::string_view supportContact)
{
    if (text.empty() || text.find("404") != std::string_view::npos)
        return {UpdateOutcome::NoData, kNoUpdateDataText, kUpdateErrorCaption, UpdateUi::Style::Error};

    std::vector<std::string> fields;
    SplitText(text, fields, "#");
    if (fields.size() < 2)
        return {UpdateOutcome::Malformed, MalformedUpdateText(supportContact), kUpdateErrorCaption,
                UpdateUi::Style::Plain};

    // The comparison is on the file's own bytes; only the shown text is converted.
    if (fields[0] == currentVersion) {
        return {UpdateOutcome::Current, CurrentVersionText(Cp1252ToUtf8(fields[0])), kCurrentVersionCaption,
                UpdateUi::Style::Plain};
    }
    return {UpdateOutcome::UpdateAvailable, UpdateAvailableText(Cp1252ToUtf8(fields[0]), Cp1252ToUtf8(fields[1])),
            kUpdateAvailableCaption, UpdateUi::Style::Plain};
}

UpdateOutcome RunUpdateCheck(UpdateUi& ui, const std::string& url, bool askConsent)
{
    if (askConsent && !ui.Ask(kUpdateConsentText, kUpdateConsentCaption))
        return UpdateOutcome::Declined;

    // The result code does not matter here: the text stays empty whenever the
    // fetch was refused or failed, and the text alone decides.
    std::string text;
    FetchHttpText(url, &text, [&ui](const CredentialsChallenge& challenge, std::string& user, std::string& password) {
        return ui.AskCredentials(challenge, user, password);
    });

    return ShowUpdateAnswer(ui, text);
}

UpdateOutcome ShowUpdateAnswer(UpdateUi& ui, std::string_view text)
{
    const UpdateMessage message = EvaluateUpdateText(text, kCurrentVersion, kSupportContact);
    ui.ShowMessage(message.text, message.caption, message.style);
    return message.outcome;
}
