// Downloads one small text resource with an HTTP GET (libcurl). No
// user-interface toolkit here: a server that asks for credentials is answered
// through a callback.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>

struct curl_slist;

// What FetchHttpText came to.
enum class FetchResult {
    Answered,  // the server answered; the body is in the text
    Refused,   // not an http(s) address, or credentials not confirmed
    Failed,    // connect/send error, time-out, bad redirect, body over the cap
    Cancelled, // stopped through CFetchCancel; the text stays empty
};

// Who asks for credentials: the server that answered 401.
struct CredentialsChallenge {
    std::string host;   // as in the address, with the port when it names one
    std::string realm;  // from its WWW-Authenticate header; empty when it names none
    bool encrypted;     // https: the password does not travel as plain text
};

// The prompt's words for `request` (UTF-8): the host, the realm, and over
// http that the password travels unencrypted. What the server chose is read
// as UTF-8, or as Latin-1 when it is not UTF-8, and shown with '?' for each
// control, invisible or direction-changing character; past 80 characters it
// is cut and ends in "...".
std::string CredentialsPromptText(const CredentialsChallenge& challenge);

// Fills in user name and password for a server that answered 401; false when
// the user does not confirm. The strings are used for one resend and wiped.
using CredentialsPrompt =
    std::function<bool(const CredentialsChallenge& challenge, std::string& user, std::string& password)>;

struct FetchLimits {
    std::chrono::seconds connect{60};  // TCP connect and TLS handshake
    // Silence this long fails the transfer. libcurl measures a rate (under one
    // byte a second for this long) over a window of a few seconds, so silence
    // after some body bytes takes up to about 6 s more.
    std::chrono::seconds stall{30};
    // One request from connect to its last byte: a server that trickles a
    // byte now and then stays above the stall floor and would otherwise keep
    // the program waiting for days.
    std::chrono::seconds request{120};
    std::size_t maxBody = 1 << 20;     // a longer header block or body fails the transfer
};

// Lets another thread stop a transfer: Cancel() ends the wait on the
// network at once, and the fetch returns FetchResult::Cancelled.
class CFetchCancel {
public:
    void Cancel();
    bool Cancelled() const { return m_cancelled; }

private:
    friend class CHttpTextFetcher;
    // The transfer that waits now (a CURLM*), woken by Cancel.
    void Attach(void* multi);

    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    void* m_multi = nullptr;
};

// The connection broke or stalled while the body of the final answer was being
// read. Leaves FetchHttpText; the text then holds the bytes received so far.
class CHttpReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Empties `text` (when given) and fetches `url` into it. Returns FetchResult::Answered
// for every final status, 404 and 500 included; the text stays empty for the
// other results. Throws CHttpReadError (see above) and std::runtime_error when
// libcurl cannot be set up at all.
// With `cancel`, another thread can stop the fetch (FetchResult::Cancelled).
FetchResult FetchHttpText(const std::string& url, std::string* text,
                  const CredentialsPrompt& askCredentials = {}, const FetchLimits& limits = {},
                  CFetchCancel* cancel = nullptr);

// One transfer; lives for one call of FetchHttpText.
class CHttpTextFetcher {
public:
    explicit CHttpTextFetcher(std::string url, FetchLimits limits = {}, CFetchCancel* cancel = nullptr);
    ~CHttpTextFetcher();
    CHttpTextFetcher(const CHttpTextFetcher&) = delete;
    CHttpTextFetcher& operator=(const CHttpTextFetcher&) = delete;

    // Sends the request (and the one resend or redirect) and receives the final
    // answer; returns what it came to.
    FetchResult StartTransfer(std::string* text, const CredentialsPrompt& askCredentials);
    // Hands the body of the final answer to the text; throws CHttpReadError
    // when the body could not be read to its end.
    void ReadAll();
    // Releases everything the transfer holds; calling it twice is harmless.
    void CloseAll();

    // libcurl callbacks (plain C entry points, never throw).
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, long long, long long, long long, long long);

private:
    enum class Perform { Complete, BodyBroken, Failed };

    int PerformTransfer();  // the transfer as curl_easy_perform would, but cancellable (a CURLcode)

    void Open(const std::string& authorization);
    void SetHeaders(const std::string& authorization);
    void FreeHeaders();
    Perform Send(const std::string& authorization = {});
    long Status() const;
    // The value of the answer's first header `name` (any case), or empty.
    std::string FindHeader(std::string_view name) const;
    CredentialsChallenge WhoAsks() const;
    std::string ResolveRedirect(const std::string& location) const;
    static std::string AuthorizationLine(std::string& user, std::string& password);
    void ClearCredentials();

    std::string m_url;
    FetchLimits m_limits;
    CFetchCancel* m_cancel = nullptr;
    std::string* m_text = nullptr;
    void* m_curl = nullptr;     // CURL*
    curl_slist* m_requestHeaders = nullptr;
    std::string m_headers;    // header block of the latest answer, as received
    bool m_headersComplete = false;
    std::string m_body;       // body of the latest answer, kept until its status is final
    bool m_tooLarge = false;        // headers or body went past the cap
    std::string m_readError;  // set when the final answer's body broke off
};
