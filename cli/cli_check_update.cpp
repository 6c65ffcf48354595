#include "cli_check_update.h"
#include "wipe.h"

#include "update_check.h"

#include <nlohmann/json.hpp>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>
#endif

#include <iterator>
#include <string.h>
#include <ostream>
#include <string_view>

namespace {

#ifndef _WIN32
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Appends `c` to a string that may hold a secret: when the string must grow,
// the old buffer is wiped rather than left behind by the reallocation.
void AppendWiping(std::string& text, char c)
{
    if (text.size() == text.capacity()) {
        std::string grown;
        grown.reserve(2 * text.capacity() + 1);
        grown.append(text);
        explicit_bzero(text.data(), text.size());
        text.swap(grown);
    }
    text.push_back(c);
}

// One line without its line end; false at the end of input before any byte.
bool ReadLine(int fd, std::string& line)
{
    line.clear();
    line.reserve(256);
    char c = 0;
    for (;;) {
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return !line.empty();
        if (c == '\n')
            break;
        AppendWiping(line, c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// Echo stays off while the password is typed. Ctrl-C (or a hang-up, or a
// kill) at that moment must not leave the user's terminal without echo.
int s_silentTerminal = -1;
termios s_echoingSettings{};

extern "C" void RestoreEchoAndDie(int signal)
{
    tcsetattr(s_silentTerminal, TCSANOW, &s_echoingSettings);
    ::signal(signal, SIG_DFL);
    raise(signal);
}

class EchoOff {
public:
    explicit EchoOff(int terminal)
    {
        if (tcgetattr(terminal, &s_echoingSettings) != 0)
            return;
        s_silentTerminal = terminal;
        struct sigaction restore {};
        restore.sa_handler = RestoreEchoAndDie;
        sigemptyset(&restore.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &restore, &m_previous[i]);
        termios silent = s_echoingSettings;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(terminal, TCSAFLUSH, &silent);
    }
    ~EchoOff()
    {
        if (s_silentTerminal < 0)
            return;
        tcsetattr(s_silentTerminal, TCSAFLUSH, &s_echoingSettings);
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &m_previous[i], nullptr);
        s_silentTerminal = -1;
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    static constexpr int kSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
    struct sigaction m_previous[std::size(kSignals)] {};
};
#endif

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
#ifdef _WIN32
        // No terminal prompt on Windows (see the overload without one).
        (void)challenge;
        (void)user;
        (void)password;
        return false;
#else
        if (m_terminal < 0)
            return false;
        if (!WriteAll(m_terminal, CredentialsPromptText(challenge) + "\nUser name: "))
            return false;
        if (!ReadLine(m_terminal, user)) {
            // Ctrl+D: what follows starts on a line of its own.
            WriteAll(m_terminal, "\n");
            return false;
        }

        bool read = false;
        {
            const EchoOff silent(m_terminal);
            // The prompt comes after echo is off, so nothing typed at it shows.
            read = WriteAll(m_terminal, "Password: ") && ReadLine(m_terminal, password);
        }
        WriteAll(m_terminal, "\n");
        return read;
#endif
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

#ifndef _WIN32
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};
#endif

}  // namespace

int RunCheckUpdateCommand(const std::string& url, bool json, std::ostream& out, std::ostream& err, int terminal)
{
    CTerminalUpdateUi ui(terminal);
    UpdateOutcome outcome = UpdateOutcome::NoData;
    try {
        outcome = RunUpdateCheck(ui, url, false);
    } catch (const std::exception& e) {
        err << "tarvonidb-search: " << e.what() << '\n';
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
#ifdef _WIN32
    // The prompt with echo switched off is written for POSIX terminals only;
    // on Windows a server that asks for credentials counts as not confirmed,
    // as on Linux when standard input is no terminal. The desktop program
    // asks in its own box.
    return RunCheckUpdateCommand(url, json, out, err, -1);
#else
    // Standard input decides whether anyone can answer; the prompts then go to
    // the controlling terminal itself, which may differ from standard output.
    FileDescriptor terminal(isatty(STDIN_FILENO) ? open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC) : -1);
    return RunCheckUpdateCommand(url, json, out, err, terminal.Get());
#endif
}
