// A scripted HTTP server on 127.0.0.1 for the update tests: the n-th
// connection gets the n-th reply of the script, byte for byte ("{HOST}" in a
// reply becomes the server's 127.0.0.1:PORT), and every request is kept
// exactly as it arrived. Connections past the script are closed unanswered.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ScriptedReply {
    enum class Kind {
        Send,           // send the bytes, then close
        SendThenStall,  // send the bytes, then keep the connection open and silent
        Endless,        // send the bytes, then send data until the client gives up
        Trickle,        // send the bytes, then one more every 200 ms until the client gives up
    };
    std::string bytes;
    Kind kind = Kind::Send;
};

inline ScriptedReply Reply(std::string bytes)
{
    return {std::move(bytes), ScriptedReply::Kind::Send};
}

class LoopbackServer {
public:
    explicit LoopbackServer(std::vector<ScriptedReply> script = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT" followed by `path`.
    std::string Url(const std::string& path = "/curver.txt") const;
    std::string HostPort() const;
    // One entry per connection accepted so far, in order.
    std::vector<std::string> Requests() const;
    std::size_t Connections() const;
    // Whether a connection is open now (the client has not hung up yet).
    bool Serving() const { return m_serving; }

private:
    void Run();
    void Serve(int fd, const ScriptedReply* reply);
    bool WaitReadable(int fd, int milliseconds) const;

    std::vector<ScriptedReply> m_script;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_serving{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

// A port on 127.0.0.1 where nothing listens (bound once, then closed).
int ClosedLoopbackPort();

// A socket listening on 127.0.0.1 at a port the kernel picked, with `backlog`
// for listen(); sets `port`. Throws when it cannot.
int ListeningLoopbackSocket(int backlog, int& port);

// The update tests talk to servers on 127.0.0.1 only: proxy settings from the
// environment would send those requests elsewhere. Called before any test runs.
void UnsetProxyVariables();
