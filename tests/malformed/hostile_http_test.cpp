// Answers that crashed the HTTP fetcher under fuzzing (tests/fuzz/fuzz_http_fetch),
// replayed from a server on 127.0.0.1.
//
// libcurl 7.88 (Debian 12) keeps a pointer to the last header of the previous
// transfer when an easy handle is reused, and appends a folded header line
// (one that starts with a blank) of the next answer to that freed memory. The
// fetcher sends the resend after a 401 and the redirected request on the
// handle of the first request, so any server (or anyone on the plain-HTTP
// path) could crash the update check with a redirect, or a 401, followed by
// an answer whose first header line is folded. With a fresh handle per request
// libcurl rejects the folded line instead: the fetch fails (result 2).
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "http_text_fetcher.h"

namespace {

// Answers the n-th connection with replies[n] ("{URL}" in it becomes an
// address on this server), then closes it.
class ReplayServer {
public:
    explicit ReplayServer(std::vector<std::string> replies) : m_replies(std::move(replies))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_listener, 4) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no listening socket on 127.0.0.1";
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~ReplayServer()
    {
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
        m_thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    void Run()
    {
        for (std::string reply : m_replies) {
            // A redirect points back at this server.
            if (const std::size_t at = reply.find("{URL}"); at != std::string::npos)
                reply.replace(at, 5, Url("/moved.txt"));
            pollfd wait{m_listener, POLLIN, 0};
            if (poll(&wait, 1, 10000) <= 0)
                return;
            const int fd = accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                return;
            std::string head;
            char buffer[1024];
            pollfd readable{fd, POLLIN, 0};
            while (head.find("\r\n\r\n") == std::string::npos && poll(&readable, 1, 5000) > 0) {
                const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                head.append(buffer, static_cast<std::size_t>(n));
            }
            send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            shutdown(fd, SHUT_WR);
            while (poll(&readable, 1, 2000) > 0 && recv(fd, buffer, sizeof buffer, 0) > 0) {
            }
            close(fd);
        }
    }

    std::vector<std::string> m_replies;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

struct HostileCase {
    const char* name;
    std::string first;  // the answer to the first request
    std::string second;
};

class HostileAnswer : public testing::TestWithParam<HostileCase> {};

// With the handle reused, the sanitizers report the use-after-free; without
// them the credentials case crashes.
TEST_P(HostileAnswer, FoldedHeaderAfterReusedHandle)
{
    const HostileCase& c = GetParam();
    ReplayServer replay({c.first, c.second});

    std::string text = "stale";
    const int result = FetchHttpText(replay.Url("/curver.txt"), &text, [](std::string& user, std::string& password) {
        user = "reader";
        password = "secret";
        return true;
    });
    // libcurl 7.88 rejects a folded first header line, a later one unfolds it.
    EXPECT_TRUE(result == kFetchFailed || result == kFetchAnswered) << result;
    if (result == kFetchFailed)
        EXPECT_EQ(text, "");
    else
        EXPECT_EQ(text, "1.0.6#http://tarvoni-database.example.org/#");
}

const std::string kFoldedAnswer = "HTTP/1.0 200 OK\r\n X-Folded: 2\r\n\r\n1.0.6#http://tarvoni-database.example.org/#";

INSTANTIATE_TEST_SUITE_P(
    Fetcher, HostileAnswer,
    testing::Values(HostileCase{"redirect", "HTTP/1.0 302 Found\r\nLocation: {URL}\r\n\r\n", kFoldedAnswer},
                    HostileCase{"credentials",
                                "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"t\"\r\n\r\n",
                                kFoldedAnswer}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

} // namespace
