// FetchHttpText against answers made of fuzzer bytes: status lines, raw
// header blocks with Location headers in every form, bodies. The answers
// come from a server on 127.0.0.1 that is also every request's proxy (the
// http_proxy variables point at it), so whatever address a fuzzed Location
// names, no request leaves this machine.
//
// Input: the answer to the first, second and third request (text, text,
// rest), and a byte that says whether credentials are given for a 401.
#include <fuzzer/FuzzedDataProvider.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fuzz_check.h"
#include "http_text_fetcher.h"

namespace {

// Answers the n-th connection with the n-th reply (nothing past the last one)
// and keeps every request head as it arrived.
class ReplayServer {
public:
    ReplayServer()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        FUZZ_CHECK(m_listener >= 0);
        const int on = 1;
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FUZZ_CHECK(bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        FUZZ_CHECK(listen(m_listener, 16) == 0);
        socklen_t length = sizeof address;
        FUZZ_CHECK(getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
        m_thread.detach();  // lives as long as the fuzzing process
    }

    int Port() const { return m_port; }

    void Load(std::vector<std::string> replies)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_replies = std::move(replies);
        m_requests.clear();
    }

    std::vector<std::string> Requests()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void Run()
    {
        for (;;) {
            const int fd = accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            std::string request = ReadHead(fd);
            std::string reply;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                const std::size_t n = m_requests.size();
                m_requests.push_back(request);
                if (n < m_replies.size())
                    reply = m_replies[n];
            }
            for (std::size_t sent = 0; sent < reply.size();) {
                const ssize_t n = send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            shutdown(fd, SHUT_WR);
            // Let the client read to the end before the socket goes.
            char sink[512];
            pollfd wait{fd, POLLIN, 0};
            while (poll(&wait, 1, 2000) > 0 && recv(fd, sink, sizeof sink, 0) > 0) {
            }
            close(fd);
        }
    }

    static std::string ReadHead(int fd)
    {
        std::string head;
        char buffer[1024];
        pollfd wait{fd, POLLIN, 0};
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && poll(&wait, 1, 2000) > 0) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        return head;
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_replies;
    std::vector<std::string> m_requests;
};

ReplayServer* s_server = nullptr;

std::size_t CountLines(const std::string& head, const std::string& line)
{
    std::size_t count = 0;
    for (std::size_t at = head.find("\r\n" + line + "\r\n"); at != std::string::npos;
         at = head.find("\r\n" + line + "\r\n", at + 1))
        ++count;
    return count;
}

// The header line that carries "fuzzuser:fuzzword" (the fuzzer may put the
// Base64 text itself anywhere else, in a redirect's path for one).
constexpr const char kUserToken[] = "\r\nAuthorization: Basic ZnV6enVzZXI6ZnV6endvcmQ=\r\n";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_server = new ReplayServer;
    const std::string proxy = "http://127.0.0.1:" + std::to_string(s_server->Port());
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        setenv(name, proxy.c_str(), 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool confirm = (in.ConsumeIntegral<std::uint8_t>() & 1) != 0;
    std::vector<std::string> replies;
    replies.push_back(in.ConsumeRandomLengthString(4096));
    replies.push_back(in.ConsumeRandomLengthString(4096));
    replies.push_back(in.ConsumeRemainingBytesAsString());
    s_server->Load(replies);

    int asked = 0;
    const CredentialsPrompt prompt = [&](const CredentialsChallenge& challenge, std::string& user,
                                         std::string& password) {
        // The prompt is one line whatever the server sent.
        FUZZ_CHECK(CredentialsPromptText(challenge).find_first_of("\r\n") == std::string::npos);
        ++asked;
        user = "fuzzuser";
        password = "fuzzword";
        return confirm;
    };
    // Short limits: a fuzzed answer must never hold the run for long.
    FetchLimits limits;
    limits.connect = std::chrono::seconds(5);
    limits.stall = std::chrono::seconds(5);
    limits.maxBody = 64 * 1024;

    // Longer than any body the limits let through: a text that was not
    // emptied first shows as one over the limit.
    std::string text(limits.maxBody + 1, 's');
    FetchResult result = FetchResult::Cancelled;  // none it can come to here
    bool broken = false;
    try {
        result = FetchHttpText("http://tarvoni-database.example.org/curver.txt", &text, prompt, limits);
    } catch (const CHttpReadError&) {
        broken = true;  // the body broke off; the text keeps what arrived
    }
    const std::vector<std::string> requests = s_server->Requests();
    if (std::getenv("FUZZ_HTTP_VERBOSE")) {
        std::fprintf(stderr, "result %d%s, text [%s]\n", static_cast<int>(result), broken ? " (broken off)" : "",
                     text.c_str());
        for (const std::string& head : requests)
            std::fprintf(stderr, "  request:\n%s\n", head.c_str());
    }

    FUZZ_CHECK(broken || result == FetchResult::Answered || result == FetchResult::Refused ||
               result == FetchResult::Failed);
    if (result == FetchResult::Refused || result == FetchResult::Failed)
        FUZZ_CHECK(text.empty());
    FUZZ_CHECK(text.size() <= limits.maxBody);
    FUZZ_CHECK(asked <= 1);
    // The first request, at most one resend after a confirmed 401, at most
    // one redirect; nothing more. (libcurl may retry a connection that died
    // before its answer, which shows as an empty answer here.)
    FUZZ_CHECK(requests.size() >= 1);
    std::size_t answered = 0;
    for (std::size_t i = 0; i < requests.size(); ++i)
        answered += i < replies.size() && !replies[i].empty();
    FUZZ_CHECK(answered <= 3);
    if (!confirm)
        FUZZ_CHECK(answered <= 2);

    for (std::size_t i = 0; i < requests.size(); ++i) {
        const std::string& head = requests[i];
        if (head.empty())
            continue;
        if (head.rfind("CONNECT ", 0) == 0)
            continue;  // an https redirect target, refused by our proxy
        // Through the proxy, in absolute form, as an HTTP/1.0 GET for an
        // http address, with our two header lines once each.
        FUZZ_CHECK(head.rfind("GET http://", 0) == 0);
        const std::string requestLine = head.substr(0, head.find("\r\n"));
        FUZZ_CHECK(requestLine.size() > 9 && requestLine.compare(requestLine.size() - 9, 9, " HTTP/1.0") == 0);
        FUZZ_CHECK(CountLines(head, "Accept: text/*") == 1);
        FUZZ_CHECK(CountLines(head, "User-Agent: QZTear") == 1);
        // The user's credentials go only with the resend to the address
        // that asked for them. (A redirect target may carry user info of
        // its own, which libcurl sends: that came from the server.)
        if (head.find(kUserToken) != std::string::npos) {
            FUZZ_CHECK(confirm && asked == 1 && i == 1);
            FUZZ_CHECK(requestLine == "GET http://tarvoni-database.example.org/curver.txt HTTP/1.0");
        }
        if (i != 1)
            FUZZ_CHECK(head.find(kUserToken) == std::string::npos);
    }
    if (!requests.empty() && requests[0].rfind("GET ", 0) == 0)
        FUZZ_CHECK(requests[0].substr(0, requests[0].find("\r\n")) ==
                   "GET http://tarvoni-database.example.org/curver.txt HTTP/1.0");
    return 0;
}
