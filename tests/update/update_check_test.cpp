/*
 * Checks the update command at two levels. The VersionFiles cases pass text straight to
 * EvaluateUpdateText and compare the outcome and the box it produces, without a network. The
 * Command cases and the RunUpdateCheck tests run the whole path: consent question, fetch from a
 * scripted loopback server, evaluation and message, with RecordingUpdateUi standing in for the
 * user. Both levels share the expected texts defined at the top, so a change of wording is made
 * there once.
 */
#include "update_check.h"

#include "http_text_fetcher.h"
#include "loopback_server.h"
#include "recording_update_ui.h"
#include "release_versions.h"
#include "version.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;
using Style = UpdateUi::Style;
using Box = RecordingUpdateUi::Box;

namespace {

// Expected texts are compared character for character, so the double blanks between sentences
// count.
const std::string kNoData = "Unable to download update data.  A new version may or may not be available.";
const std::string kMalformed = "Hmm.  Something is wrong with the update information.  Please contact "s +
                               kSupportContact + " regarding this error message.";

// Both arguments go in unaltered, so an empty version or a trailing line end shows up in the
// expected text as well.
std::string UpdateText(const std::string& version, const std::string& where)
{
    return "You can update to version " + version + " now. Please go to " + where + " for the update.";
}

TEST(UpdateCheck, ComparesWithTheProgramsOwnVersion)
{
    // The version compared is the project's, whose numbers the version block carries.
    EXPECT_EQ(kCurrentVersion, std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
                                   std::to_string(kVersionPatch));
}

struct TextCase {
    const char* name;
    std::string file;
    UpdateOutcome outcome;
    Box box;

    // GoogleTest finds this by argument-dependent lookup and prints the case name in a failure
    // instead of the object's bytes.
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class VersionFiles : public testing::TestWithParam<TextCase> {};

TEST_P(VersionFiles, Answer)
{
    const TextCase& c = GetParam();
    const UpdateMessage m = EvaluateUpdateText(c.file, kCurrentVersion, kSupportContact);
    EXPECT_EQ(m.outcome, c.outcome);
    // The message's three box fields are gathered into a Box so that one comparison covers them
    // all. The extra parentheses keep the commas of the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Box{m.text, m.caption, m.style}), c.box);
}

// An empty text, or "404" anywhere in it, even inside the version or address, gives NoData.
// Otherwise the first '#' ends the version and the next one, or the end of the text, ends the
// address: "1.0.6#" is malformed, yet a newer version followed by "##" is an update with an empty
// address. The version must match exactly, so an older one, or the current one with a blank or
// line end beside it, is announced as an update. Bytes are read as Windows-1252: E9 becomes C3 A9,
// and 80 becomes E2 82 AC.
INSTANTIATE_TEST_SUITE_P(
    Update, VersionFiles,
    testing::Values(
        TextCase{"Empty", "", UpdateOutcome::NoData, {kNoData, "Error", Style::Error}},
        TextCase{"NotFoundPage", "<h1>404 Not Found</h1>", UpdateOutcome::NoData, {kNoData, "Error", Style::Error}},
        TextCase{"404InsideTheAddress", "1.0.6#http://get.example/404/#", UpdateOutcome::NoData,
                 {kNoData, "Error", Style::Error}},
        TextCase{"404InsideTheVersion", "1.0.404#http://get.example/#", UpdateOutcome::NoData,
                 {kNoData, "Error", Style::Error}},
        TextCase{"Current", kCurrentVersion + "#http://get.example/#"s, UpdateOutcome::Current,
                 {"You have the current version: "s + kCurrentVersion, "Excellent!", Style::Plain}},
        TextCase{"CurrentWithMoreFields", kCurrentVersion + "#http://get.example/#ignored#too"s, UpdateOutcome::Current,
                 {"You have the current version: "s + kCurrentVersion, "Excellent!", Style::Plain}},
        TextCase{"Newer", kNewerVersion + "#http://get.example/#\r\n", UpdateOutcome::UpdateAvailable,
                 {UpdateText(kNewerVersion, "http://get.example/"), "Update!", Style::Plain}},
        TextCase{"OlderIsAnnouncedToo", kOlderVersion + "#http://get.example/#", UpdateOutcome::UpdateAvailable,
                 {UpdateText(kOlderVersion, "http://get.example/"), "Update!", Style::Plain}},
        TextCase{"AddressRunsToTheEnd", kNewerVersion + "#http://get.example/\r\n", UpdateOutcome::UpdateAvailable,
                 {UpdateText(kNewerVersion, "http://get.example/\r\n"), "Update!", Style::Plain}},
        TextCase{"VersionOnly", "1.0.6#", UpdateOutcome::Malformed, {kMalformed, "Error", Style::Plain}},
        TextCase{"NoSeparator", "1.0.6", UpdateOutcome::Malformed, {kMalformed, "Error", Style::Plain}},
        TextCase{"ErrorPageWithoutSeparator", "<h1>Internal Server Error</h1>", UpdateOutcome::Malformed,
                 {kMalformed, "Error", Style::Plain}},
        TextCase{"ErrorPageWithSeparatorIsAVersionFile", "<a href=\"#top\">x</a>", UpdateOutcome::UpdateAvailable,
                 {UpdateText("<a href=\"", "top\">x</a>"), "Update!", Style::Plain}},
        TextCase{"LeadingSeparator", "#http://get.example/#", UpdateOutcome::UpdateAvailable,
                 {UpdateText("", "http://get.example/"), "Update!", Style::Plain}},
        TextCase{"NoAddress", kNewerVersion + "##", UpdateOutcome::UpdateAvailable,
                 {UpdateText(kNewerVersion, ""), "Update!", Style::Plain}},
        TextCase{"BlankBeforeTheVersion", " "s + kCurrentVersion + "#x#", UpdateOutcome::UpdateAvailable,
                 {UpdateText(" "s + kCurrentVersion, "x"), "Update!", Style::Plain}},
        TextCase{"LineEndBeforeTheVersion", "\r\n"s + kCurrentVersion + "#x#", UpdateOutcome::UpdateAvailable,
                 {UpdateText("\r\n"s + kCurrentVersion, "x"), "Update!", Style::Plain}},
        TextCase{"LineEndAfterTheVersion", kCurrentVersion + "\r\n#x#"s, UpdateOutcome::UpdateAvailable,
                 {UpdateText(kCurrentVersion + "\r\n"s, "x"), "Update!", Style::Plain}},
        TextCase{"Windows1252IsShownAsUtf8", kNewerVersion + "#http://caf\xe9.example/\x80#",
                 UpdateOutcome::UpdateAvailable,
                 {UpdateText(kNewerVersion, "http://caf\xc3\xa9.example/\xe2\x82\xac"), "Update!", Style::Plain}},
        TextCase{"NulKept", "1.0.6\0#x#"s, UpdateOutcome::UpdateAvailable,
                 {UpdateText("1.0.6\0"s, "x"), "Update!", Style::Plain}}),
    [](const testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

// --- the whole command against a server ----------------------------------

std::string Ok(const std::string& body)
{
    // The blank line ends the headers; with no Content-Length, the body runs until the connection
    // closes.
    return "HTTP/1.0 200 OK\r\n\r\n" + body;
}

TEST(RunUpdateCheck, NoMeansNoConnection)
{
    LoopbackServer server({Reply(Ok("1.0.6#x#"))});
    RecordingUpdateUi ui;
    ui.answerYes = false;

    // The server has a valid reply ready, so only the refused question can account for the outcome
    // and for the zero connections below.
    EXPECT_EQ(RunUpdateCheck(ui, server.Url()), UpdateOutcome::Declined);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0],
              (Box{"If you continue, The Tarvoni Database will connect to the Internet and check for an update to "
                   "the Database.  Do you wish to continue?",
                   "Updates...", Style::Question}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(server.Connections(), 0u);
}

struct CommandCase {
    const char* name;
    // Replies for the server in order; the cases that need a second request, after a redirect or a
    // 401, list two.
    std::vector<ScriptedReply> script;
    bool confirmCredentials;
    UpdateOutcome outcome;
    Box box;
    int credentialRequests;

    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

class Command : public testing::TestWithParam<CommandCase> {};

TEST_P(Command, AsksFetchesAndAnswers)
{
    const CommandCase& c = GetParam();
    LoopbackServer server(c.script);
    RecordingUpdateUi ui;
    // The name and password are set for every case, but the UI hands them over only when
    // confirmCredentials is true.
    ui.confirmCredentials = c.confirmCredentials;
    ui.user = "user";
    ui.password = "secret";

    EXPECT_EQ(RunUpdateCheck(ui, server.Url()), c.outcome);
    EXPECT_EQ(ui.questions.size(), 1u);
    // Fatal on a mismatch, because the next line indexes the first message.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], c.box);
    EXPECT_EQ(ui.credentialRequests, c.credentialRequests);
    // The 25 characters run through the carriage return, so path and protocol version are pinned
    // for every recorded request, including those after a redirect or with credentials.
    for (const std::string& request : server.Requests())
        EXPECT_EQ(request.substr(0, 25), "GET /curver.txt HTTP/1.0\r");
}

// The body has no '#', so when a second 401 ends the exchange and its body is evaluated, the
// result is Malformed rather than NoData.
const std::string k401 = "HTTP/1.0 401 Unauthorized\r\n\r\nwho are you?";

// The status alone doesn't settle the outcome: the 500 page is evaluated like a version file and
// is malformed for lack of a '#'. Cancelled credentials give NoData, and a second refusal doesn't
// ask again, so the count stays 1. In BodyPastTheCap, 8 characters of a well-formed file are
// followed by 1,048,576 blanks; the oversized body counts as no data, although its start could be
// read.
INSTANTIATE_TEST_SUITE_P(
    Update, Command,
    testing::Values(
        CommandCase{"Current", {Reply(Ok(kCurrentVersion + "#http://get.example/#"s))}, false, UpdateOutcome::Current,
                    {"You have the current version: "s + kCurrentVersion, "Excellent!", Style::Plain}, 0},
        CommandCase{"Newer", {Reply(Ok(kNewerVersion + "#http://get.example/#"))}, false,
                    UpdateOutcome::UpdateAvailable, {UpdateText(kNewerVersion, "http://get.example/"), "Update!", Style::Plain}, 0},
        CommandCase{"NotFound", {Reply("HTTP/1.0 404 Not Found\r\n\r\n<h1>404 Not Found</h1>")}, false,
                    UpdateOutcome::NoData, {kNoData, "Error", Style::Error}, 0},
        CommandCase{"ServerErrorPage", {Reply("HTTP/1.0 500 Oops\r\n\r\nbroken today")}, false,
                    UpdateOutcome::Malformed, {kMalformed, "Error", Style::Plain}, 0},
        CommandCase{"NoAnswer", {Reply("")}, false, UpdateOutcome::NoData, {kNoData, "Error", Style::Error}, 0},
        CommandCase{"CredentialsCancelled", {Reply(k401)}, false, UpdateOutcome::NoData,
                    {kNoData, "Error", Style::Error}, 1},
        CommandCase{"CredentialsConfirmed", {Reply(k401), Reply(Ok(kCurrentVersion + "#x#"s))}, true,
                    UpdateOutcome::Current, {"You have the current version: "s + kCurrentVersion, "Excellent!", Style::Plain}, 1},
        CommandCase{"CredentialsRefusedAgain", {Reply(k401), Reply(k401)}, true, UpdateOutcome::Malformed,
                    {kMalformed, "Error", Style::Plain}, 1},
        CommandCase{"RedirectFollowed",
                    {Reply("HTTP/1.0 302 Found\r\nlocation: /curver.txt\r\n\r\n"), Reply(Ok(kNewerVersion + "#y#"))}, false,
                    UpdateOutcome::UpdateAvailable, {UpdateText(kNewerVersion, "y"), "Update!", Style::Plain}, 0},
        CommandCase{"BodyPastTheCap", {Reply(Ok("1.0.6#x#" + std::string(1 << 20, ' ')))}, false,
                    UpdateOutcome::NoData, {kNoData, "Error", Style::Error}, 0}),
    [](const testing::TestParamInfo<CommandCase>& param) { return std::string(param.param.name); });

// A refused connection ends in the same box as an empty answer, not in an exception.
TEST(RunUpdateCheck, ClosedPortIsNoData)
{
    RecordingUpdateUi ui;
    EXPECT_EQ(RunUpdateCheck(ui, "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/curver.txt"),
              UpdateOutcome::NoData);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (Box{kNoData, "Error", Style::Error}));
}

TEST(RunUpdateCheck, WithoutConsentQuestion)
{
    LoopbackServer server({Reply(Ok(kCurrentVersion + "#x#"s))});
    RecordingUpdateUi ui;
    ui.answerYes = false;  // would stop the check if it were asked
    // The false argument leaves out the consent question; the fetch and the final message still
    // take place.
    EXPECT_EQ(RunUpdateCheck(ui, server.Url(), false), UpdateOutcome::Current);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST(RunUpdateCheck, BrokenDownloadLeavesAsAnExceptionAndShowsNothing)
{
    // The header promises 50 bytes and 16 arrive. Those 16 already hold a version, a '#' and the
    // start of an address, so evaluating them would present a cut-off address as a real one.
    LoopbackServer server({Reply("HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\n1.0.6#http://get")});
    RecordingUpdateUi ui;
    try {
        RunUpdateCheck(ui, server.Url());
        // Reached only when the call returns normally, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(std::string(e.what()).rfind("The download broke off before its end: ", 0), 0u) << e.what();
    }
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
