/*
 * Calls RunCheckUpdateCommand inside the test process, with string streams for its output and a
 * loopback server that plays scripted replies. The last argument is the terminal to ask at; the
 * table cases pass -1 for none, and a 401 then ends like missing data. The credentials test passes
 * a pseudo-terminal instead, runs the command on a second thread and types at the master end.
 * Between them they fix the wording, the JSON form, the character conversion and the exit status.
 */
#include "cli_check_update.h"

#include "loopback_server.h"
#include "release_versions.h"
#include "update_test_support.h"
#include "version.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <thread>
#include <utility>

using namespace std::string_literals;

namespace {

// A scripted server reply, the output form asked for, and the status and output expected in
// return.
struct CliCase {
    const char* name;
    std::vector<ScriptedReply> script;
    bool json;
    int status;
    std::string out;

    friend void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }
};

class CheckUpdateCommand : public testing::TestWithParam<CliCase> {};

TEST_P(CheckUpdateCommand, PrintsTheAnswer)
{
    const CliCase& c = GetParam();
    LoopbackServer server(c.script);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCheckUpdateCommand(server.Url(), c.json, out, err, -1), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Update, CheckUpdateCommand,
    testing::Values(
        CliCase{"Current", {Reply(Ok(kCurrentVersion + "#http://get.example/#"s))}, false, 0,
                "You have the current version: "s + kCurrentVersion + "\n"},
        CliCase{"Newer", {Reply(Ok(kNewerVersion + "#http://get.example/#"))}, false, 0,
                "You can update to version " + kNewerVersion + " now. Please go to http://get.example/ for the update.\n"},
        CliCase{"NotFound", {Reply("HTTP/1.0 404 Not Found\r\n\r\n404")}, false, 1, kNoData + "\n"},
        CliCase{"Malformed", {Reply(Ok("1.0.6"))}, false, 1,
                "Hmm.  Something is wrong with the update information.  Please contact "s + kSupportContact +
                    " regarding this error message.\n"},
        CliCase{"CredentialsWithoutTerminal", {Reply("HTTP/1.0 401 Unauthorized\r\n\r\nwho?")}, false, 1,
                kNoData + "\n"},
        CliCase{"JsonCurrent", {Reply(Ok(kCurrentVersion + "#x#"s))}, true, 0,
                "{\"caption\": \"Excellent!\", \"text\": \"You have the current version: "s + kCurrentVersion + "\"}\n"},
        CliCase{"JsonError", {Reply("")}, true, 1, "{\"caption\": \"Error\", \"text\": \"" + kNoData + "\"}\n"},
        // ESC [2J clears the screen, ESC ] 0 ; ... BEL retitles the window; the byte 0x9D is
        // U+009D, the C1 control that starts the same, next to an ordinary é.
        CliCase{"ControlCharactersBecomeQuestionMarks",
                {Reply(Ok(kNewerVersion + "#http://x/\x1b[2J\x1b]0;t\x07\r\nnext\x7f\x9d\xe9#"))}, false, 0,
                "You can update to version " + kNewerVersion + " now. Please go to http://x/?[2J?]0;t???next??\xc3\xa9 for the "
                "update.\n"},
        CliCase{"JsonEscapesAndUtf8", {Reply(Ok(kNewerVersion + "#http://x/\"caf\xe9\"\r\n"))}, true, 0,
                "{\"caption\": \"Update!\", \"text\": \"You can update to version " + kNewerVersion + " now. Please go to "
                "http://x/\\\"caf\xc3\xa9\\\"\\r\\n for the update.\"}\n"}),
    [](const testing::TestParamInfo<CliCase>& param) { return std::string(param.param.name); });

TEST(CheckUpdateCommandErrors, BrokenDownloadGoesToTheErrorStream)
{
    // The header promises 50 bytes and 6 arrive, so the end of the connection counts as a break
    // and not as the end of the answer.
    LoopbackServer server({Reply("HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\n1.0.6#")});
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCheckUpdateCommand(server.Url(), true, out, err, -1), 1);
    // Even with JSON asked for, nothing reaches standard output, so a script never reads half an
    // answer.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str().rfind("tarvonidb-search: The download broke off before its end: ", 0), 0u) << err.str();
}

TEST(CheckUpdateCommandErrors, CredentialsFromTheTerminalWithoutEcho)
{
    // The first reply asks for credentials and the second accepts them, so the command has to make
    // two requests.
    LoopbackServer server({Reply("HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"Staff\"\r\n\r\nwho?"),
                           Reply(Ok(kCurrentVersion + "#x#"s))});
    int master = -1;
    int terminal = -1;
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);

    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    // The command blocks while it reads from the terminal, so it needs its own thread while the
    // test types. `status` and the streams may be read only after the join.
    std::thread command([&] { status = RunCheckUpdateCommand(server.Url(), false, out, err, terminal); });

    std::string seen;
    const bool askedName = ReadUntil(master, "User name: ", seen);
    // No ASSERT may stand between the thread's start and its join: returning early would destroy a
    // joinable std::thread, which ends the whole test program.
    if (askedName) {
        EXPECT_EQ(write(master, "user\n", 5), 5);
    }
    // Echo is off before this prompt appears, so the password never shows.
    const bool askedPassword = askedName && ReadUntil(master, "Password: ", seen);
    if (askedPassword) {
        EXPECT_EQ(write(master, "secret\n", 7), 7);
    } else {
        close(std::exchange(master, -1));  // the command's read then ends instead of waiting for ever
    }
    command.join();
    // Whatever the terminal still shows after the command ended.
    pollfd p{master, POLLIN, 0};
    // Drains the terminal until it has been silent for 100 ms, so that an echo of the password
    // arriving late would still be found in `seen`. The test's own open `terminal` keeps the
    // master readable after the command has ended.
    while (master >= 0 && poll(&p, 1, 100) > 0) {
        char buffer[256];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    if (master >= 0)
        close(master);
    close(terminal);

    ASSERT_TRUE(askedPassword) << seen;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.str(), "You have the current version: "s + kCurrentVersion + "\n");
    // Who asks, and that the password would travel unencrypted, before the first prompt.
    EXPECT_EQ(seen.rfind(server.HostPort() + " asks for a user name and password for \u201cStaff\u201d. The connection "
                         "is not encrypted: the password travels as plain text.\r\nUser name: ",
                         0),
              0u)
        << seen;
    EXPECT_NE(seen.find("user"), std::string::npos) << seen;  // the name is echoed
    EXPECT_EQ(seen.find("secret"), std::string::npos) << seen;
    // Has to be an ASSERT, since the next line indexes the second request.
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_NE(server.Requests()[1].find("Authorization: Basic dXNlcjpzZWNyZXQ=\r\n"), std::string::npos);
}

}  // namespace
