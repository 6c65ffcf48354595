// Every text of the update check that a user sees: the consent question, the
// answers and their captions, the credentials prompt and the reasons of a
// check that could not run. UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "version.h"

// The consent question, as asked before anything is fetched.
inline constexpr char kUpdateConsentText[] =
    "If you continue, " TARVONI_PRODUCT_NAME " will connect to the Internet and check for an update "
    "to the Database.  Do you wish to continue?";
inline constexpr char kUpdateConsentCaption[] = "Updates...";

// The answers to a downloaded version file, with their captions.
inline constexpr char kNoUpdateDataText[] =
    "Unable to download update data.  A new version may or may not be available.";
inline constexpr char kUpdateErrorCaption[] = "Error";

inline std::string MalformedUpdateText(std::string_view supportContact)
{
    return "Hmm.  Something is wrong with the update information.  Please contact " + std::string(supportContact) +
           " regarding this error message.";
}

inline std::string CurrentVersionText(std::string_view version)
{
    return "You have the current version: " + std::string(version);
}
inline constexpr char kCurrentVersionCaption[] = "Excellent!";

inline std::string UpdateAvailableText(std::string_view version, std::string_view where)
{
    return "You can update to version " + std::string(version) + " now. Please go to " + std::string(where) +
           " for the update.";
}
inline constexpr char kUpdateAvailableCaption[] = "Update!";

// The question for a server that answers 401: `host` and `realm` as they may
// be shown, `realm` empty when the server names none.
inline std::string CredentialsQuestion(std::string_view host, std::string_view realm, bool encrypted)
{
    std::string text = std::string(host) + " asks for a user name and password";
    text += realm.empty() ? std::string(".") : " for \u201c" + std::string(realm) + "\u201d.";
    if (!encrypted)
        text += " The connection is not encrypted: the password travels as plain text.";
    return text;
}

// Why a check could not run or broke off; `detail` is libcurl's reason.
inline std::string CurlLoadFailedText(std::string_view detail)
{
    return "libcurl could not be loaded: " + std::string(detail);
}
inline std::string CurlIncompleteText(std::string_view library)
{
    return "libcurl could not be loaded: " + std::string(library) + " lacks a function";
}
inline std::string HttpLibrarySetupText(std::string_view detail)
{
    return "The HTTP library could not be set up: " + std::string(detail);
}
inline constexpr char kHttpRequestSetupText[] = "The HTTP request could not be set up.";
inline std::string HttpRequestSetupText(std::string_view detail)
{
    return "The HTTP request could not be set up: " + std::string(detail);
}
inline constexpr char kHttpSessionText[] = "The HTTP session could not be created.";
inline std::string DownloadBrokenText(std::string_view detail)
{
    return "The download broke off before its end: " + std::string(detail);
}
