// The Update button of the main dialog, through its event table, with wx's
// modal-dialog hook answering the boxes. The program's update address is
// reached through the proxy settings: the loopback server plays the proxy,
// so nothing leaves 127.0.0.1.
#include "background_update_check.h"
#include "credentials_dialog.h"
#include "http_text_fetcher.h"
#include "loopback_server.h"
#include "resource_ids.h"
#include "script_db_app.h"
#include "script_db_dlg.h"
#include "update_progress_dialog.h"
#include "release_versions.h"
#include "update_test_support.h"
#include "version.h"
#include "wx_testing.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace std::string_literals;

namespace {

constexpr long kQuestion = wxYES_NO | wxICON_QUESTION;
constexpr long kErrorIcon = wxOK | wxICON_ERROR;
constexpr long kNoIcon = wxOK | wxICON_NONE;

const std::string kConsent =
    "If you continue, The Tarvoni Database will connect to the Internet and check for an update to the Database.  "
    "Do you wish to continue?";

// A message box with exactly this text (or, with `textStart`, a text that
// starts so), caption and style, owned by `owner`.
ExpectMessage ExpectBox(std::string text, std::string caption, long style, const wxWindow* owner,
                        int answer = wxID_OK, bool textStart = false)
{
    return ExpectMessage(std::move(text), std::move(caption), style, answer, owner, false, textStart);
}

// The credentials dialog: fills in the two boxes and presses OK, or Cancel.
class ExpectCredentials : public wxExpectModalBase<CCredentialsDialog, ExpectCredentials> {
public:
    ExpectCredentials(std::string user, std::string password, int answer)
        : m_user(std::move(user)), m_password(std::move(password)), m_answer(answer)
    {
    }

protected:
    int OnInvoked(CCredentialsDialog* dialog) const override
    {
        auto* user = wxDynamicCast(dialog->FindWindow(CCredentialsDialog::ID_USER_NAME), wxTextCtrl);
        auto* password = wxDynamicCast(dialog->FindWindow(CCredentialsDialog::ID_PASSWORD), wxTextCtrl);
        if (user == nullptr || password == nullptr)
            throw std::runtime_error("credentials dialog without its two boxes");
        EXPECT_TRUE(password->HasFlag(wxTE_PASSWORD));
        // Who asks: the test server plays the proxy, so the host is the
        // update address's own, and plain http gets its warning.
        const std::string_view url = std::string_view(kUpdateUrl).substr(7);
        const std::string host(url.substr(0, url.find_first_of(":/")));
        const wxString expected = wxString::FromUTF8(CredentialsPromptText({host, "", false}));
        bool named = false;
        for (wxWindow* child : dialog->GetChildren()) {
            if (auto* text = wxDynamicCast(child, wxStaticText)) {
                wxString label = text->GetLabelText();  // wrapped to the dialog's width
                label.Replace("\n", " ");
                named |= label == expected;
            }
        }
        EXPECT_TRUE(named) << "no text " << expected;
        EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
        EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
        user->SetValue(wxString::FromUTF8(m_user));
        password->SetValue(wxString::FromUTF8(m_password));
        return m_answer;
    }
    wxString GetDefaultDescription() const override { return "credentials dialog"; }

private:
    std::string m_user;
    std::string m_password;
    int m_answer;
};

// Points the proxy settings at `server` while alive.
class ProxyThrough {
public:
    explicit ProxyThrough(const LoopbackServer& server) { setenv("http_proxy", server.Url("").c_str(), 1); }
    ~ProxyThrough() { unsetenv("http_proxy"); }
};

class UpdateButton : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::string_view(kUpdateUrl).substr(0, 7) != "http://")
            GTEST_SKIP() << "these tests reach the update address through an http proxy";
        // Only once the proxy is known to be taken may the program's own
        // address be asked for: otherwise its name would be looked up.
        {
            LoopbackServer probe({Reply(Ok(""))});
            ProxyThrough through(probe);
            FetchHttpText("http://localhost:1/probe.txt", nullptr);
            ASSERT_EQ(probe.Connections(), 1u) << "the proxy settings were not taken";
        }
        m_dialog = new CScriptDbDlg(nullptr);
        // Boxes take a hidden window for no owner at all: show it, as in use.
        m_dialog->Show();
    }
    void TearDown() override
    {
        if (m_dialog != nullptr)
            m_dialog->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // A click on the button, through the dialog's event table; an exception
    // from the handler comes back here.
    void Click()
    {
        wxCommandEvent click(wxEVT_BUTTON, IDC_UPDATE);
        click.SetEventObject(m_dialog->FindWindow(IDC_UPDATE));
        m_dialog->ProcessWindowEvent(click);
    }

    CScriptDbDlg* m_dialog = nullptr;
};

TEST_F(UpdateButton, NoMakesNoConnection)
{
    LoopbackServer proxy({Reply(Ok("1.0.6#x#"))});
    ProxyThrough through(proxy);
    wxTEST_DIALOG(Click(), ExpectBox(kConsent, "Updates...", kQuestion, m_dialog, wxID_NO));
    EXPECT_EQ(proxy.Connections(), 0u);
}

struct ButtonCase {
    const char* name;
    std::vector<ScriptedReply> script;
    std::string text;
    std::string caption;
    long style;

    friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
};

class UpdateButtonAnswers : public UpdateButton, public testing::WithParamInterface<ButtonCase> {};

TEST_P(UpdateButtonAnswers, EachMessage)
{
    const ButtonCase& c = GetParam();
    LoopbackServer proxy(c.script);
    ProxyThrough through(proxy);
    wxTEST_DIALOG(Click(), ExpectBox(kConsent, "Updates...", kQuestion, m_dialog, wxID_YES),
                  ExpectBox(c.text, c.caption, c.style, m_dialog));
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_EQ(proxy.Requests()[0].substr(0, proxy.Requests()[0].find("\r\n")),
              "GET "s + kUpdateUrl + " HTTP/1.0");
}

INSTANTIATE_TEST_SUITE_P(
    Update, UpdateButtonAnswers,
    testing::Values(
        ButtonCase{"Current", {Reply(Ok(kCurrentVersion + "#http://get.example/#"s))},
                   "You have the current version: "s + kCurrentVersion, "Excellent!", kNoIcon},
        ButtonCase{"Newer", {Reply(Ok(kNewerVersion + "#http://get.example/caf\xe9/#"))},
                   "You can update to version " + kNewerVersion +
                       " now. Please go to http://get.example/caf\xc3\xa9/ for the update.",
                   "Update!", kNoIcon},
        ButtonCase{"NotFound", {Reply("HTTP/1.0 404 Not Found\r\n\r\n<h1>404 Not Found</h1>")}, kNoData, "Error",
                   kErrorIcon},
        ButtonCase{"NoAnswer", {Reply("")}, kNoData, "Error", kErrorIcon},
        ButtonCase{"Malformed", {Reply(Ok("1.0.6"))},
                   "Hmm.  Something is wrong with the update information.  Please contact "s + kSupportContact +
                       " regarding this error message.",
                   "Error", kNoIcon}),
    [](const testing::TestParamInfo<ButtonCase>& param) { return std::string(param.param.name); });

TEST_F(UpdateButton, CredentialsDialogThenOneResend)
{
    LoopbackServer proxy({Reply("HTTP/1.0 401 Unauthorized\r\n\r\nwho?"), Reply(Ok(kCurrentVersion + "#x#"s))});
    ProxyThrough through(proxy);
    wxTEST_DIALOG(Click(), ExpectBox(kConsent, "Updates...", kQuestion, m_dialog, wxID_YES),
                  ExpectCredentials("user", "secret", wxID_OK),
                  ExpectBox("You have the current version: "s + kCurrentVersion, "Excellent!", kNoIcon, m_dialog));
    ASSERT_EQ(proxy.Requests().size(), 2u);
    EXPECT_EQ(proxy.Requests()[0].find("Authorization"), std::string::npos);
    EXPECT_NE(proxy.Requests()[1].find("\r\nAuthorization: Basic dXNlcjpzZWNyZXQ=\r\n"), std::string::npos);
}

TEST_F(UpdateButton, CredentialsDialogCancelled)
{
    LoopbackServer proxy({Reply("HTTP/1.0 401 Unauthorized\r\n\r\nwho?"), Reply(Ok(kCurrentVersion + "#x#"s))});
    ProxyThrough through(proxy);
    wxTEST_DIALOG(Click(), ExpectBox(kConsent, "Updates...", kQuestion, m_dialog, wxID_YES),
                  ExpectCredentials("user", "secret", wxID_CANCEL),
                  ExpectBox(kNoData, "Error", kErrorIcon, m_dialog));
    EXPECT_EQ(proxy.Requests().size(), 1u);
}

TEST_F(UpdateButton, BrokenDownloadShowsTheReasonAndTheDialogStays)
{
    // As a real click arrives: the handler's exception goes to the application
    // object, which shows its text; no update message appears.
    LoopbackServer proxy({Reply("HTTP/1.0 200 OK\r\nContent-Length: 40\r\n\r\n1.0.6#")});
    ProxyThrough through(proxy);
    wxCommandEvent click(wxEVT_BUTTON, IDC_UPDATE);
    wxTEST_DIALOG(m_dialog->HandleWindowEvent(click),
                  ExpectBox(kConsent, "Updates...", kQuestion, m_dialog, wxID_YES),
                  // libcurl words the reason itself
                  ExpectBox("The download broke off before its end: ", wxTheApp->GetAppName().utf8_string(),
                            kErrorIcon, m_dialog, wxID_OK, true));
    EXPECT_FALSE(m_dialog->IsBeingDeleted());
}

// Answers the consent question with Yes and lets the progress box run;
// any other box is recorded and answered.
class SlowCheckHook : public wxModalDialogHook {
public:
    CUpdateProgressDialog* progress = nullptr;
    std::vector<std::string> otherBoxes;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<CUpdateProgressDialog*>(dialog)) {
            progress = box;
            return wxID_NONE;
        }
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            if (box->GetMessage().utf8_string() == kConsent)
                return wxID_YES;
            otherBoxes.push_back(box->GetMessage().utf8_string());
        }
        return wxID_OK;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == progress)
            progress = nullptr;
    }
};

TEST_F(UpdateButton, SilentServerShowsTheProgressBoxAndCancelEndsTheCheckAtOnce)
{
    LoopbackServer proxy({{"", ScriptedReply::Kind::SendThenStall}});
    ProxyThrough through(proxy);
    SlowCheckHook hook;
    hook.Register();

    int repaints = 0;  // paint or idle events of the main dialog while the fetch waits
    m_dialog->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) { ++repaints, e.Skip(); });
    m_dialog->Bind(wxEVT_IDLE, [&](wxIdleEvent& e) { ++repaints, e.Skip(); });

    using Clock = std::chrono::steady_clock;
    const auto clicked = Clock::now();
    Clock::time_point shown{};
    Clock::time_point cancelled{};
    bool busyCursor = false;
    std::string progressText;
    wxTimer driver;
    driver.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (hook.progress == nullptr || cancelled != Clock::time_point{})
            return;
        if (shown == Clock::time_point{}) {
            shown = Clock::now();
            busyCursor = wxIsBusy();
            repaints = 0;
            m_dialog->Refresh();
            for (wxWindow* child : hook.progress->GetChildren()) {
                if (auto* label = dynamic_cast<wxStaticText*>(child))
                    progressText = label->GetLabel().utf8_string();
            }
            return;
        }
        if (Clock::now() - shown < std::chrono::milliseconds(300))
            return;
        cancelled = Clock::now();
        wxWindow* button = hook.progress->FindWindow(wxID_CANCEL);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    });
    driver.Start(20);
    Click();
    const auto ended = Clock::now();
    driver.Stop();
    hook.Unregister();

    ASSERT_NE(shown, Clock::time_point{}) << "no progress box";
    ASSERT_NE(cancelled, Clock::time_point{});
    EXPECT_GE(shown - clicked, std::chrono::milliseconds(CBackgroundUpdateCheck::kProgressDelayMs));
    EXPECT_EQ(progressText, "Checking for updates...");
    EXPECT_TRUE(busyCursor);
    EXPECT_GT(repaints, 0);
    const double cancelSeconds = std::chrono::duration<double>(ended - cancelled).count();
    EXPECT_LT(cancelSeconds, 1.0);
    std::printf("[ cancel   ] the check ended %.1f ms after Cancel\n", cancelSeconds * 1000);
    EXPECT_TRUE(hook.otherBoxes.empty()) << hook.otherBoxes.front();
    // The client hung up: the server sees the connection end.
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (proxy.Serving() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(proxy.Serving());
    EXPECT_EQ(proxy.Connections(), 1u);
}

// The server's words, however long and whatever they hold, wrap to the
// dialog's width and show as they are.
TEST(CredentialsDialog, TheServersWordsWrapAndShowAsText)
{
    const auto promptText = [](wxWindow& dialog) {
        for (wxWindow* child : dialog.GetChildren()) {
            if (auto* text = wxDynamicCast(child, wxStaticText); text && text->GetLabelText().Contains("asks"))
                return text;
        }
        throw std::runtime_error("no prompt");
    };
    CCredentialsDialog plain(nullptr, wxString::FromUTF8(CredentialsPromptText({"127.0.0.1:8080", "Staff", false})));
    const int usual = plain.GetSize().x;
    const std::string cases[] = {
        std::string(80, 'W'),                                   // one word wider than any line
        "Cellar&Boiler " + std::string(40, 'M') + " " + std::string(39, 'i'),  // an '&' marks no mnemonic
    };
    for (const std::string& realm : cases) {
        SCOPED_TRACE(realm);
        const wxString prompt = wxString::FromUTF8(CredentialsPromptText({"h", realm, true}));
        CCredentialsDialog dialog(nullptr, prompt);
        EXPECT_LE(dialog.GetSize().x, usual);
        wxStaticText* text = promptText(dialog);
        wxString shown = text->GetLabelText();
        for (const wxString& line : wxSplit(shown, '\n', '\0'))
            EXPECT_LE(text->GetTextExtent(line).x, dialog.FromDIP(300)) << line;
        // Every character is there; lines break at spaces or inside a word.
        shown.Replace("\n", "");
        shown.Replace(" ", "");
        wxString expected = prompt;
        expected.Replace(" ", "");
        EXPECT_EQ(shown, expected);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    UnsetProxyVariables();
    WxTestOptions options;
    // The progress box runs for real where a test waits for it.
    options.runsForReal = [](wxDialog* dialog) { return dynamic_cast<CUpdateProgressDialog*>(dialog) != nullptr; };
    return RunWxTests(argc, argv, new CScriptDbApp, options);
}
