// The built tarvonidb-search program with --check-update, against the
// loopback server: the interface that scripts see.
#include "loopback_server.h"
#include "program_run.h"
#include "release_versions.h"
#include "update_test_support.h"
#include "version.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

extern char** environ;

using namespace std::string_literals;

namespace {

// Runs the program with standard input from /dev/null, so it is never a terminal.
ProgramRun RunCli(std::vector<std::string> args)
{
    // The program's path goes in front as argv[0], so the tests list just the options.
    args.insert(args.begin(), TARVONIDB_SEARCH_PATH);
    return RunProgram(args);
}

// Starts `tarvonidb-search --check-update --update-url URL` on a new
// pseudo-terminal; `master` gets its other end. The child's pid, or -1.
pid_t CheckUpdateOnATerminal(const std::string& url, int& master)
{
    // forkpty makes the new terminal the child's controlling terminal and its standard streams.
    // That is why a control character written to `master` can reach the child as a signal.
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execl(TARVONIDB_SEARCH_PATH, TARVONIDB_SEARCH_PATH, "--check-update", "--update-url", url.c_str(),
              static_cast<char*>(nullptr));
        // Reached when execl fails. The child is still a copy of the test program here, so it
        // leaves by _exit, without running the test's exit handlers or flushing its buffers a
        // second time.
        _exit(127);
    }
    return pid;
}

// One scripted exchange with the server and all that a script can observe of it: exit status,
// standard output and the number of requests made.
struct BinaryCase {
    const char* name;
    std::vector<ScriptedReply> script;
    bool json;
    int status;
    std::string out;
    std::size_t connections;

    // GoogleTest finds this by argument-dependent lookup and names the case in its messages
    // instead of dumping its bytes.
    friend void PrintTo(const BinaryCase& c, std::ostream* os) { *os << c.name; }
};

class CheckUpdateProgram : public testing::TestWithParam<BinaryCase> {};

TEST_P(CheckUpdateProgram, AnswersAndExitStatus)
{
    const BinaryCase& c = GetParam();
    LoopbackServer server(c.script);
    std::vector<std::string> args{"--check-update", "--update-url", server.Url()};
    if (c.json)
        args.push_back("--json");

    const ProgramRun run = RunCli(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, c.out);
    // A failed check is an answer too and goes to standard output, so the error stream stays empty
    // in these cases.
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> requests = server.Requests();
    // Stops here on a wrong count, because the loop below would pass without checking anything if
    // there were no requests.
    ASSERT_EQ(requests.size(), c.connections);
    for (const std::string& request : requests) {
        // The request is compared whole, which fixes the order of the headers as well as their
        // values.
        EXPECT_EQ(request, "GET /curver.txt HTTP/1.0\r\nHost: " + server.HostPort() +
                               "\r\nAccept: text/*\r\nUser-Agent: QZTear\r\n\r\n");
    }
}

// The credentials case expects one connection: standard input is /dev/null, so nobody can be asked
// and the 401 is not followed by a second request. The lambda turns the case names into test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Update, CheckUpdateProgram,
    testing::Values(
        BinaryCase{"Current", {Reply(Ok(kCurrentVersion + "#http://get.example/#"s))}, false, 0,
                   "You have the current version: "s + kCurrentVersion + "\n", 1},
        BinaryCase{"NewerAsJson", {Reply(Ok(kNewerVersion + "#http://get.example/#"))}, true, 0,
                   "{\"caption\": \"Update!\", \"text\": \"You can update to version " + kNewerVersion + " now. Please go to "
                   "http://get.example/ for the update.\"}\n",
                   1},
        BinaryCase{"NotFound", {Reply("HTTP/1.0 404 Not Found\r\n\r\n<h1>404</h1>")}, false, 1, kNoData + "\n", 1},
        BinaryCase{"MalformedAsJson", {Reply(Ok("1.0.6"))}, true, 1,
                   "{\"caption\": \"Error\", \"text\": \"Hmm.  Something is wrong with the update information.  "
                   "Please contact "s + kSupportContact + " regarding this error message.\"}\n",
                   1},
        BinaryCase{"CredentialsWithoutTerminal", {Reply("HTTP/1.0 401 Unauthorized\r\n\r\nwho?")}, false, 1,
                   kNoData + "\n", 1}),
    [](const testing::TestParamInfo<BinaryCase>& param) { return std::string(param.param.name); });

TEST(CheckUpdateProgramErrors, UnreachableServer)
{
    const ProgramRun run = RunCli({"--check-update", "--json", "--update-url",
                                "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/curver.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"caption\": \"Error\", \"text\": \"" + kNoData + "\"}\n");
}

TEST(CheckUpdateProgramErrors, NotAnHttpAddressMakesNoConnection)
{
    // The server would answer if it were asked, so zero connections show that the address was
    // refused by its scheme alone.
    LoopbackServer server({Reply(Ok("1.0.6#x#"))});
    const ProgramRun run = RunCli({"--check-update", "--update-url", "ftp://" + server.HostPort() + "/curver.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kNoData + "\n");
    EXPECT_EQ(server.Connections(), 0u);
}

TEST(CheckUpdateProgramErrors, CtrlCAtThePasswordLeavesTheTerminalEchoing)
{
    LoopbackServer server({Reply("HTTP/1.0 401 Unauthorized\r\n\r\nwho?")});
    const std::string url = server.Url();
    int master = -1;
    const pid_t pid = CheckUpdateOnATerminal(url, master);
    ASSERT_GE(pid, 0);
    // The test holds the child's side of the terminal open as well, so its settings can still be
    // read after the child has ended. O_NOCTTY keeps it from becoming the test's own controlling
    // terminal.
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);

    std::string seen;
    bool asked = ReadUntil(master, "User name: ", seen) && write(master, "user\n", 5) == 5 &&
                 ReadUntil(master, "Password: ", seen);
    // The settings are read once the password prompt is out, which is when echo has to be off.
    termios during{};
    tcgetattr(terminal, &during);
    // The interrupt character comes from the terminal's own settings. The terminal turns it into
    // SIGINT for the foreground process group.
    const char interrupt = static_cast<char>(during.c_cc[VINTR]);
    // Without a completed dialogue the child may wait for input for ever, and waitpid below with
    // it.
    if (!asked || write(master, &interrupt, 1) != 1)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    termios after{};
    tcgetattr(terminal, &after);
    close(terminal);
    close(master);

    // The assertions wait until the child is reaped and the descriptors are closed, because a
    // failing ASSERT returns at once.
    ASSERT_TRUE(asked) << seen;
    EXPECT_EQ(during.c_lflag & ECHO, 0u);
    // The program has to die of the signal, not exit with a status of its own, so that a calling
    // shell sees the interruption.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    EXPECT_NE(after.c_lflag & ECHO, 0u);
}

// Ctrl+D at the user name: the failure is told on a line of its own, not
// after the prompt.
TEST(CheckUpdateProgramErrors, CtrlDAtTheUserNameEndsThePromptLine)
{
    LoopbackServer server({Reply("HTTP/1.0 401 Unauthorized\r\n\r\nwho?")});
    const std::string url = server.Url();
    int master = -1;
    const pid_t pid = CheckUpdateOnATerminal(url, master);
    ASSERT_GE(pid, 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    tcgetattr(terminal, &settings);
    close(terminal);
    // At the start of an empty line this character makes the reader's read return 0 bytes, the end
    // of input.
    const char endOfFile = static_cast<char>(settings.c_cc[VEOF]);

    std::string seen;
    const bool asked = ReadUntil(master, "User name: ", seen) && write(master, &endOfFile, 1) == 1;
    const bool told = asked && ReadUntil(master, kNoData, seen);
    if (!told)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);

    ASSERT_TRUE(told) << seen;
    // The typed end-of-file leaves no line end on the screen, so the one between prompt and
    // message comes from the program; the terminal shows its "\n" as "\r\n".
    EXPECT_NE(seen.find("User name: \r\n" + kNoData), std::string::npos) << seen;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(server.Connections(), 1u);
}

}  // namespace
