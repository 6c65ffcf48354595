#include "cli_platform.h"
#include "cli_texts.h"
#include "wipe.h"

#include <cerrno>
#include <signal.h>
#include <fcntl.h>
#include <iterator>
#include <string_view>
#include <termios.h>
#include <unistd.h>

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void PrepareStandardStreams()
{
}

int OpenForReading(const std::string& path)
{
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

long ReadSome(int fd, char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = read(fd, buffer, size);
        if (n < 0 && errno == EINTR)
            continue;
        return static_cast<long>(n);
    }
}

void CloseFile(int fd)
{
    close(fd);
}

// ---- The credentials prompt -------------------------------------------------

namespace {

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
        WipeBytes(text.data(), text.size());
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

class CEchoOff {
public:
    explicit CEchoOff(int terminal)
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
    ~CEchoOff()
    {
        if (s_silentTerminal < 0)
            return;
        tcsetattr(s_silentTerminal, TCSAFLUSH, &s_echoingSettings);
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &m_previous[i], nullptr);
        s_silentTerminal = -1;
    }
    CEchoOff(const CEchoOff&) = delete;
    CEchoOff& operator=(const CEchoOff&) = delete;

private:
    static constexpr int kSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
    struct sigaction m_previous[std::size(kSignals)] {};
};

} // namespace

int OpenPromptTerminal()
{
    // Standard input decides whether anyone can answer; the prompts then go to
    // the controlling terminal itself, which may differ from standard output.
    return isatty(STDIN_FILENO) ? open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
}

void ClosePromptTerminal(int terminal)
{
    if (terminal >= 0)
        close(terminal);
}

bool AskCredentialsAtTerminal(int terminal, const std::string& prompt, std::string& user, std::string& password)
{
    if (!WriteAll(terminal, prompt + "\n" + kUserNamePrompt))
        return false;
    if (!ReadLine(terminal, user)) {
        // Ctrl+D: what follows starts on a line of its own.
        WriteAll(terminal, "\n");
        return false;
    }

    bool read = false;
    {
        const CEchoOff silent(terminal);
        // The prompt comes after echo is off, so nothing typed at it shows.
        read = WriteAll(terminal, kPasswordPrompt) && ReadLine(terminal, password);
    }
    WriteAll(terminal, "\n");
    return read;
}
