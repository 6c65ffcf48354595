/*
 * Starts a child process with redirected standard streams, collects its output until the pipes
 * end, then reaps it and turns its wait status into one number. The order matters: the parent
 * drops its write ends before reading, and reads to the end before waiting. Scratch directories
 * are created here too, under a unique name.
 */
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace {

// Owns both ends of a pipe. Close marks an end with -1, so closing early and again in the
// destructor is harmless. O_CLOEXEC keeps the original descriptors out of the child, which gets
// just the copies made by dup2.
class Pipe {
public:
    int fds[2] = {-1, -1};
    bool Open() { return pipe2(fds, O_CLOEXEC) == 0; }
    void Close(int end)
    {
        if (fds[end] >= 0)
            close(fds[end]);
        fds[end] = -1;
    }
    ~Pipe()
    {
        Close(0);
        Close(1);
    }
};

// Reads every given pipe to its end, whichever has data first.
void DrainTogether(std::vector<std::pair<int, std::string*>> sources)
{
    while (!sources.empty()) {
        std::vector<pollfd> polls;
        for (const auto& source : sources)
            polls.push_back({source.first, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Goes backwards because erasing source i shifts the later ones down; the indexes still to
        // come keep matching between polls and sources.
        for (std::size_t i = polls.size(); i-- > 0;) {
            if (polls[i].revents == 0)
                continue;
            char buffer[4096];
            // A closed write end also sets revents, and read then returns 0, which retires the
            // source.
            const ssize_t n = read(polls[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(i));
            else
                sources[i].second->append(buffer, static_cast<std::size_t>(n));
        }
    }
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& args, const std::filesystem::path& outFile,
                      const std::filesystem::path& inFile)
{
    ProgramRun run;
    if (args.empty())
        return run;
    // posix_spawn wants mutable char pointers, so argv points into these copies, which must
    // outlive the call.
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    Pipe out;
    Pipe err;
    if ((outFile.empty() && !out.Open()) || !err.Open())
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inFile.empty() ? "/dev/null" : inFile.c_str(), O_RDONLY, 0);
    if (outFile.empty())
        posix_spawn_file_actions_adddup2(&actions, out.fds[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, err.fds[1], 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, the pipe never reports its end and DrainTogether would
    // wait forever.
    out.Close(1);
    err.Close(1);
    if (spawned != 0) {
        // posix_spawn returns the error number itself, so the message uses that and not errno.
        run.err = std::string("cannot start ") + args[0] + ": " + std::strerror(spawned);
        return run;
    }

    std::vector<std::pair<int, std::string*>> sources{{err.fds[0], &run.err}};
    if (outFile.empty())
        sources.emplace_back(out.fds[0], &run.out);
    // Reading comes before waitpid: a child blocked on a full pipe would never exit.
    DrainTogether(std::move(sources));

    int status = 0;
    pid_t waited;
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    // An exit status of 3 stays 3; a child ended by SIGTERM (15) gives 143.
    if (waited == pid)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return run;
}

TempDir::TempDir(const std::string& prefix)
{
    // mkdtemp replaces the X's in place, so afterwards the pattern holds the real path.
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    m_path = pattern;
}
