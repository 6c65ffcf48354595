#include "cli_check_update.h"
#include "cli_platform.h"
#include "cli_texts.h"

#include "update_check.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string_view>

namespace {

// The answer is written by the command itself; questions go to the terminal.
class CTerminalUpdateUi : public UpdateUi {
public:
    explicit CTerminalUpdateUi(int terminal) : m_terminal(terminal) {}

    bool Ask(const std::string&, const std::string&) override { return true; }

    void ShowMessage(const std::string& text, const std::string& caption, Style) override
    {
        m_text = text;
        m_caption = caption;
    }

    bool AskCredentials(const CredentialsChallenge& challenge, std::string& user, std::string& password) override
    {
        return m_terminal >= 0 &&
               AskCredentialsAtTerminal(m_terminal, CredentialsPromptText(challenge), user, password);
    }

    const std::string& Text() const { return m_text; }
    const std::string& Caption() const { return m_caption; }

private:
    int m_terminal;
    std::string m_text;
    std::string m_caption;
};

std::string JsonString(const std::string& text)
{
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The message as one printable line: the version file is the server's text,
// and its control characters (C0, DEL and the C1 range, U+0080 to U+009F)
// could move the terminal's cursor, retitle its window or break the line
// that scripts read. Each becomes "?". The JSON form keeps them, escaped.
std::string PrintableLine(std::string_view utf8)
{
    std::string line;
    line.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x20 || byte == 0x7F) {
            line += '?';
        } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            line += '?';
            ++i;
        } else {
            line += utf8[i];
        }
    }
    return line;
}

// The prompt terminal for the length of one check.
class CPromptTerminal {
public:
    CPromptTerminal() : m_fd(OpenPromptTerminal()) {}
    ~CPromptTerminal() { ClosePromptTerminal(m_fd); }
    CPromptTerminal(const CPromptTerminal&) = delete;
    CPromptTerminal& operator=(const CPromptTerminal&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

int RunCheckUpdateCommand(const std::string& url, bool json, std::ostream& out, std::ostream& err, int terminal)
{
    CTerminalUpdateUi ui(terminal);
    UpdateOutcome outcome = UpdateOutcome::NoData;
    try {
        outcome = RunUpdateCheck(ui, url, false);
    } catch (const std::exception& e) {
        err << ErrorLine(kProgram, e.what());
        return 1;
    }

    if (json)
        out << "{\"caption\": " << JsonString(ui.Caption()) << ", \"text\": " << JsonString(ui.Text()) << "}\n";
    else
        out << PrintableLine(ui.Text()) << '\n';
    out.flush();
    return outcome == UpdateOutcome::Current || outcome == UpdateOutcome::UpdateAvailable ? 0 : 1;
}

int RunCheckUpdateCommand(const std::string& url, bool json, std::ostream& out, std::ostream& err)
{
    const CPromptTerminal terminal;
    return RunCheckUpdateCommand(url, json, out, err, terminal.Get());
}
