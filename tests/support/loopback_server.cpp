/*
 * Runs a small TCP server on one background thread, which takes connections one after another and
 * answers each by its place in the script. The constructor opens the listening socket and starts
 * the thread; the destructor sets a stop flag and joins it. Each connection is recorded, its
 * request read and stored, and only then is the scripted reply sent and the socket closed. The
 * request list is shared with the test's thread under a mutex, while the stop and serving flags
 * are atomic.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

// Waits are cut into slices of this length so that the loops get back to m_stop soon after the
// destructor sets it.
constexpr int kPollMs = 20;

int BoundLoopbackSocket(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the kernel picks a free port
    socklen_t length = sizeof address;
    // With port 0 the number exists only after bind, so getsockname has to come second to read it
    // back.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("bind to 127.0.0.1 failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// send may take only part of the buffer, so this loops from the first unsent byte. False means the
// connection failed before everything was handed over.
bool SendAll(int fd, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a client that has reset the connection must not kill
        // the whole test program with SIGPIPE.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int ClosedLoopbackPort()
{
    int port = 0;
    close(BoundLoopbackSocket(port));
    return port;
}

int ListeningLoopbackSocket(int backlog, int& port)
{
    const int fd = BoundLoopbackSocket(port);
    if (listen(fd, backlog) != 0) {
        close(fd);
        throw std::runtime_error("listen failed");
    }
    return fd;
}

void UnsetProxyVariables()
{
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"})
        unsetenv(name);
}

LoopbackServer::LoopbackServer(std::vector<ScriptedReply> script) : m_script(std::move(script))
{
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns: the kernel queues it until Run accepts.
    m_listener = ListeningLoopbackSocket(16, m_port);
    m_thread = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer()
{
    // The thread must have ended before the listener is closed, because Run polls that descriptor
    // until it sees the flag.
    m_stop = true;
    m_thread.join();
    close(m_listener);
}

std::string LoopbackServer::HostPort() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string LoopbackServer::Url(const std::string& path) const
{
    return "http://" + HostPort() + path;
}

std::vector<std::string> LoopbackServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::size_t LoopbackServer::Connections() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

bool LoopbackServer::WaitReadable(int fd, int milliseconds) const
{
    pollfd p{fd, POLLIN, 0};
    // A hang-up or socket error also counts as readable, and the accept or recv that follows then
    // reports it. A timeout and a failed poll both give false.
    return poll(&p, 1, milliseconds) > 0;
}

void LoopbackServer::Run()
{
    std::size_t served = 0;
    while (!m_stop) {
        if (!WaitReadable(m_listener, kPollMs))
            continue;
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        {
            // The entry is added empty before anything is read, so Connections() also counts a
            // client that has sent nothing yet. Serve fills it in through back(), which stays the
            // right entry because this thread alone appends.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.emplace_back();
        }
        m_serving = true;
        // With a script of two replies, the third connection arrives with served == 2 and gets
        // nullptr: its request is still recorded, but nothing is sent.
        Serve(fd, served < m_script.size() ? &m_script[served] : nullptr);
        ++served;
        close(fd);
        m_serving = false;
    }
}

void LoopbackServer::Serve(int fd, const ScriptedReply* reply)
{
    // The request ends at its blank line. Something else (a TLS greeting) has
    // none: take what came and stop once the client has been quiet a moment.
    using Clock = std::chrono::steady_clock;
    std::string request;
    auto lastByte = Clock::now();
    // The 500 ms run from the last byte received, not from the start, so a slow request is read on
    // as long as it keeps moving.
    while (!m_stop && request.find("\r\n\r\n") == std::string::npos &&
           Clock::now() - lastByte < std::chrono::milliseconds(500)) {
        if (!WaitReadable(fd, kPollMs))
            continue;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(n));
        lastByte = Clock::now();
    }
    {
        // Stored before the reply goes out, so a test that has received its reply finds the full
        // request in Requests().
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.back() = request;
    }
    if (reply == nullptr)
        return;

    // Scripts name the server's own address as {HOST}, unknown when they are written.
    std::string bytes = reply->bytes;
    // The search resumes where the replacement was put; the address contains no "{HOST}", so the
    // loop moves on to the next one and ends.
    for (std::size_t at = bytes.find("{HOST}"); at != std::string::npos; at = bytes.find("{HOST}", at))
        bytes.replace(at, 6, HostPort());
    const bool sent = SendAll(fd, bytes);
    switch (reply->kind) {
    case ScriptedReply::Kind::Send:
        break;
    case ScriptedReply::Kind::SendThenStall:
        // Silent until the client hangs up.
        while (sent && !m_stop) {
            if (!WaitReadable(fd, kPollMs))
                continue;
            char buffer[256];
            // Data from the client is thrown away; only a result of 0 (closed) or an error ends
            // the stall.
            if (recv(fd, buffer, sizeof buffer, 0) <= 0)
                break;
        }
        return;
    case ScriptedReply::Kind::Endless: {
        const std::string chunk(64 * 1024, 'x');
        while (sent && !m_stop && SendAll(fd, chunk)) {
        }
        return;
    }
    case ScriptedReply::Kind::Trickle:
        while (sent && !m_stop) {
            char buffer[256];
            // The wait for input doubles as the 200 ms pace between bytes, and notices a client
            // that hangs up meanwhile.
            if (WaitReadable(fd, 200) && recv(fd, buffer, sizeof buffer, 0) <= 0)
                break;
            if (!SendAll(fd, "x"))
                break;
        }
        return;
    }

    // A graceful close: our side ends, the client reads everything and closes.
    // Closing at once could reset the connection before the client has read.
    shutdown(fd, SHUT_WR);
    // A client that never closes its side holds the server for two seconds at most.
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (!m_stop && Clock::now() < deadline) {
        if (!WaitReadable(fd, kPollMs))
            continue;
        char buffer[256];
        if (recv(fd, buffer, sizeof buffer, 0) <= 0)
            break;
    }
}
