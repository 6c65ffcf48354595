// The application object: its run ends with status 0 however the dialog
// closes, and a command that throws ends in a box while the dialog stays.
#include "gui_test_support.h"

#include "loopback_server.h"
#include "resource_ids.h"
#include "script_db_app.h"
#include "script_db_dlg.h"
#include "update_test_support.h"
#include "version.h"

#include <wx/timer.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

TEST(AppTest, OnRunReturnsZeroWhenTheDialogCloses)
{
    struct Case {
        const char* name;
        std::function<void(CScriptDbDlg&)> close;
    };
    const Case cases[] = {
        {"Exit", [](CScriptDbDlg& d) { ClickButton(d, IDC_OK); }},
        {"Esc and Yes",
         [](CScriptDbDlg& d) {
             wxTEST_DIALOG(PressEscape(d), ExpectMessage(kExitText, "Exit?", kQuestionBox, wxID_YES, &d));
         }},
    };
    auto& app = static_cast<CScriptDbApp&>(*wxTheApp);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool closed = false;
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            auto* dialog = dynamic_cast<CScriptDbDlg*>(app.GetTopWindow());
            if (!closed && dialog && dialog->IsModal()) {
                closed = true;
                c.close(*dialog);
            }
        });
        poll.Start(100);
        ScopedRealModal real;
        EXPECT_EQ(app.OnRun(), 0);
        EXPECT_TRUE(closed);
    }
}

TEST(AppTest, ExceptionFromACommandEndsInABoxAndTheDialogStays)
{
    CScriptDbDlg dialog;
    dialog.Show();
    struct Case {
        std::function<void()> fail;
        std::string text;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("The lantern went out"); }, "The lantern went out"},
        {[] { throw std::runtime_error(""); }, "Internal application error."},
        {[] { throw 42; }, "Internal application error."},
    };
    const std::function<void()>* current = nullptr;
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { (*current)(); }, IDC_SEARCH);
    wxWindow* search = dialog.FindWindow(IDC_SEARCH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        current = &c.fail;
        wxCommandEvent click(wxEVT_BUTTON, IDC_SEARCH);
        click.SetEventObject(search);
        // As the toolkit delivers a click: through the safe dispatch.
        wxTEST_DIALOG(search->HandleWindowEvent(click),
                      ExpectMessage(c.text, Utf8(wxTheApp->GetAppName()), kErrorBox, wxID_OK));
        EXPECT_TRUE(dialog.IsShown());
    }
}

// ---- The real program ----------------------------------------------------------

std::string Run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

// The X window of the visible window titled exactly `title`, waiting for it.
std::string WaitForWindow(const std::string& title)
{
    const std::string found =
        Run("timeout 20 " XDOTOOL_PROGRAM " search --sync --onlyvisible --name '^" + title + "$' 2>/dev/null");
    return found.substr(0, found.find('\n'));
}

void SendKeys(const std::string& window, const std::string& keys)
{
    Run(XDOTOOL_PROGRAM " windowfocus --sync " + window + " 2>/dev/null");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Run(XDOTOOL_PROGRAM " key --delay 80 " + keys);
}

// The exit status, or -1 when the program is still running after `seconds`.
int WaitForExit(pid_t pid, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// Sends `signal` to the program and waits for it to end; the program must
// end of that signal, within a second. Returns the seconds it took.
double EndBySignal(pid_t pid, int signal)
{
    const auto sent = std::chrono::steady_clock::now();
    kill(pid, signal);
    const int status = WaitForExit(pid, 5);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    if (status == -1)
        kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
    EXPECT_EQ(status, 128 + signal);
    EXPECT_LT(seconds, 1.0);
    return seconds;
}

TEST(ProgramTest, EndsWithStatusZero)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> steps;  // window title, keys
    };
    const Case cases[] = {
        {"Exit", {{"The Tarvoni Database", "alt+x"}}},
        {"Esc, then Yes", {{"The Tarvoni Database", "Escape"}, {"Exit\\?", "Return"}}},
        {"Esc, No, then Exit",
         {{"The Tarvoni Database", "Escape"}, {"Exit\\?", "alt+n"}, {"The Tarvoni Database", "alt+x"}}},
        // Esc still asks once an update check has had its answer.
        {"Update, No, then Esc and Yes",
         {{"The Tarvoni Database", "alt+u"}, {"Updates\\.\\.\\.", "alt+n"}, {"The Tarvoni Database", "Escape"},
          {"Exit\\?", "Return"}}},
        {"Update, Yes, its answer, then Esc and Yes",
         {{"The Tarvoni Database", "alt+u"}, {"Updates\\.\\.\\.", "Return"}, {"Excellent!", "Return"},
          {"The Tarvoni Database", "Escape"}, {"Exit\\?", "Return"}}},
    };
    // The update check's address, reached through a proxy on 127.0.0.1.
    LoopbackServer proxy({Reply(Ok(std::string(kCurrentVersion) + "#x#"))});
    setenv("http_proxy", proxy.Url("").c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* argv[] = {TARVONIDB_PROGRAM, nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, TARVONIDB_PROGRAM, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        for (const auto& [title, keys] : c.steps) {
            const std::string window = WaitForWindow(title);
            EXPECT_FALSE(window.empty()) << "no window \"" << title << "\"";
            if (window.empty())
                break;
            SendKeys(window, keys);
        }
        const int status = WaitForExit(pid, 15);
        if (status == -1)
            kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
        EXPECT_EQ(status, 0);
    }
    unsetenv("http_proxy");
    EXPECT_EQ(proxy.Connections(), 1u);
}

// A session that logs out, a kill, a service manager: each signal ends the
// program within a second, before any click and after one has started the
// sound (SDL's dummy driver here), also while a message box is open.
TEST(ProgramTest, SignalsEndItPromptlyWithTheirStatus)
{
    struct Case {
        int signal;
        const char* keys;  // what happens before the signal; empty: nothing
    };
    const Case cases[] = {
        {SIGTERM, ""}, {SIGHUP, ""}, {SIGINT, ""},
        {SIGTERM, "alt+g"}, {SIGHUP, "alt+g"}, {SIGINT, "alt+g"},
        {SIGTERM, "alt+s"},  // Search without criteria: its message box is open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + " after '" + c.keys + "'");
        const char* argv[] = {TARVONIDB_PROGRAM, nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, TARVONIDB_PROGRAM, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        const std::string window = WaitForWindow("The Tarvoni Database");
        EXPECT_FALSE(window.empty());
        if (!window.empty() && *c.keys != '\0') {
            SendKeys(window, c.keys);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        const double seconds = EndBySignal(pid, c.signal);
        std::printf("[ signal   ] %s after '%s': ended in %.0f ms\n", strsignal(c.signal), c.keys, seconds * 1000);
    }
}

// The same during each state of the update check, the address reached
// through a proxy on 127.0.0.1: the open box closes unanswered, and nothing
// more reaches the server once the signal came.
TEST(ProgramTest, SignalsEndItPromptlyDuringTheUpdateCheck)
{
    if (std::string_view(kUpdateUrl).substr(0, 7) != "http://")
        GTEST_SKIP() << "this test reaches the update address through an http proxy";
    const ScriptedReply stall{"", ScriptedReply::Kind::SendThenStall};
    const ScriptedReply login = Reply("HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"Cellar\"\r\n\r\n");
    struct Case {
        const char* state;
        int signal;
        std::vector<ScriptedReply> script;
        const char* waitFor;  // the window whose appearance is the state, after Yes; empty: the question itself
        int delayMs;          // then this long before the signal
    };
    const Case cases[] = {
        {"the consent question", SIGTERM, {Reply(Ok(std::string(kCurrentVersion) + "#x#"))}, "", 0},
        {"before the progress box", SIGINT, {stall}, nullptr, 150},
        {"the progress box", SIGHUP, {stall}, "Updates...", 100},
        {"the password box", SIGTERM, {login, login}, "Enter Network Password", 100},
        {"the password box, a name typed", SIGHUP, {login, login}, "Enter Network Password", 100},
        {"the result message", SIGINT, {Reply(Ok(std::string(kCurrentVersion) + "#x#"))}, "Excellent!", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + " with " + c.state);
        LoopbackServer proxy(c.script);
        setenv("http_proxy", proxy.Url("").c_str(), 1);
        const char* argv[] = {TARVONIDB_PROGRAM, nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, TARVONIDB_PROGRAM, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        unsetenv("http_proxy");
        const std::string window = WaitForWindow("The Tarvoni Database");
        EXPECT_FALSE(window.empty());
        if (!window.empty()) {
            SendKeys(window, "alt+u");
            const std::string question = WaitForWindow("Updates\\.\\.\\.");
            EXPECT_FALSE(question.empty()) << "no consent question";
            if (c.waitFor == nullptr || *c.waitFor != '\0') {
                SendKeys(question, "Return");
                if (c.waitFor != nullptr) {
                    std::string title;
                    for (const char ch : std::string(c.waitFor))
                        title += ch == '.' || ch == '!' ? std::string("\\") + ch : std::string(1, ch);
                    const std::string box = WaitForWindow(title);
                    EXPECT_FALSE(box.empty()) << "no window " << c.waitFor;
                    if (!box.empty() && std::string_view(c.state).find("typed") != std::string_view::npos)
                        SendKeys(box, "g o r v i n");
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
        const std::size_t before = proxy.Connections();
        const double seconds = EndBySignal(pid, c.signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(proxy.Connections(), before) << "a request after the signal";
        std::printf("[ signal   ] %s with %s: ended in %.0f ms\n", strsignal(c.signal), c.state, seconds * 1000);
    }
}

} // namespace
