#include "http_text_fetcher.h"
#include "update_texts.h"
#include "wipe.h"

#include <curl/curl.h>

#include <mutex>
#include <string.h>
#include <string_view>
#include <utility>

namespace {

CURL* Curl(void* handle)
{
    return static_cast<CURL*>(handle);
}

void InitCurlOnce()
{
    static std::once_flag s_once;
    static CURLcode s_result = CURLE_OK;
    std::call_once(s_once, [] { s_result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (s_result != CURLE_OK)
        throw std::runtime_error(HttpLibrarySetupText(curl_easy_strerror(s_result)));
}

struct UrlHandle {
    CURLU* h = curl_url();
    ~UrlHandle() { curl_url_cleanup(h); }
};

// The address held by `url` in libcurl's canonical form, when it is an http or
// https address with a host; otherwise the empty string.
std::string CanonicalHttpUrl(const UrlHandle& url)
{
    std::string result;
    char* scheme = nullptr;
    char* host = nullptr;
    char* full = nullptr;
    if (curl_url_get(url.h, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(url.h, CURLUPART_HOST, &host, 0) == CURLUE_OK && *host != '\0' &&
        (std::string_view(scheme) == "http" || std::string_view(scheme) == "https") &&
        curl_url_get(url.h, CURLUPART_URL, &full, 0) == CURLUE_OK) {
        result = full;
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(full);
    return result;
}

std::string ParseHttpUrl(const std::string& address)
{
    UrlHandle url;
    if (url.h == nullptr || curl_url_set(url.h, CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return {};
    return CanonicalHttpUrl(url);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::string Base64(std::string_view bytes)
{
    static constexpr char s_digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (n > 1)
            value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (n > 2)
            value |= static_cast<unsigned char>(bytes[i + 2]);
        out += s_digits[(value >> 18) & 63];
        out += s_digits[(value >> 12) & 63];
        out += n > 1 ? s_digits[(value >> 6) & 63] : '=';
        out += n > 2 ? s_digits[value & 63] : '=';
    }
    return out;
}

template <typename T>
void SetOption(CURL* curl, CURLoption option, T value)
{
    const CURLcode result = curl_easy_setopt(curl, option, value);
    if (result != CURLE_OK)
        throw std::runtime_error(HttpRequestSetupText(curl_easy_strerror(result)));
}

// Ends a transfer before its answer is read: thrown where the outcome is
// known, deep in the exchange, and caught in StartTransfer, which returns it.
class CTransferEnded {
public:
    explicit CTransferEnded(FetchResult result) : m_result(result) {}
    FetchResult Result() const { return m_result; }

private:
    FetchResult m_result;
};

[[noreturn]] void EndTransfer(FetchResult result)
{
    throw CTransferEnded(result);
}

}  // namespace

void CFetchCancel::Cancel()
{
    m_cancelled = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_multi != nullptr)
        curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void CFetchCancel::Attach(void* multi)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_multi = multi;
}

CHttpTextFetcher::CHttpTextFetcher(std::string url, FetchLimits limits, CFetchCancel* cancel)
    : m_url(std::move(url)), m_limits(limits), m_cancel(cancel)
{
}

CHttpTextFetcher::~CHttpTextFetcher()
{
    CloseAll();
}

void CHttpTextFetcher::Open(const std::string& authorization)
{
    // A fresh handle for every request: libcurl 7.88 keeps a pointer to the
    // previous answer's last header in a reused handle and appends a folded
    // first header line of the next answer to that freed memory.
    CloseAll();
    InitCurlOnce();
    m_curl = curl_easy_init();
    if (m_curl == nullptr)
        throw std::runtime_error(kHttpSessionText);
    SetHeaders(authorization);

    CURL* curl = Curl(m_curl);
    SetOption(curl, CURLOPT_NOSIGNAL, 1L);
    SetOption(curl, CURLOPT_HTTPGET, 1L);
    SetOption(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    // Redirects are read and checked here, one at most.
    SetOption(curl, CURLOPT_FOLLOWLOCATION, 0L);
    SetOption(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    SetOption(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    SetOption(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    SetOption(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    SetOption(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    SetOption(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_limits.connect.count()));
    // The connect time-out does not cover a server that accepts and then stays
    // silent; a floor of one byte per `stall` seconds does.
    SetOption(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    SetOption(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_limits.stall.count()));
    SetOption(curl, CURLOPT_TIMEOUT, static_cast<long>(m_limits.request.count()));
    SetOption(curl, CURLOPT_HEADERFUNCTION, &CHttpTextFetcher::OnHeader);
    SetOption(curl, CURLOPT_HEADERDATA, static_cast<void*>(this));
    SetOption(curl, CURLOPT_WRITEFUNCTION, &CHttpTextFetcher::OnBody);
    SetOption(curl, CURLOPT_WRITEDATA, static_cast<void*>(this));
    // The progress callback stops a cancelled transfer wherever libcurl is.
    SetOption(curl, CURLOPT_NOPROGRESS, 0L);
    SetOption(curl, CURLOPT_XFERINFOFUNCTION, &CHttpTextFetcher::OnProgress);
    SetOption(curl, CURLOPT_XFERINFODATA, static_cast<void*>(this));
    // Proxies: libcurl's default already reads http_proxy, https_proxy,
    // ALL_PROXY and no_proxy, the system's settings here.
}

void CHttpTextFetcher::SetHeaders(const std::string& authorization)
{
    // Our Accept and User-Agent replace libcurl's own, so exactly one of each
    // reaches the server; the empty Proxy-Connection drops the one libcurl
    // adds for a proxy, so that a proxy sees the same request.
    curl_slist* headers = nullptr;
    for (const char* line : {"Accept: text/*", "User-Agent: QZTear", "Proxy-Connection:", authorization.c_str()}) {
        if (*line == '\0')
            continue;
        curl_slist* grown = curl_slist_append(headers, line);
        if (grown == nullptr) {
            curl_slist_free_all(headers);
            throw std::runtime_error(kHttpRequestSetupText);
        }
        headers = grown;
    }
    SetOption(Curl(m_curl), CURLOPT_HTTPHEADER, headers);
    FreeHeaders();
    m_requestHeaders = headers;
}

void CHttpTextFetcher::FreeHeaders()
{
    // The list may hold the credentials of the resend: wipe before freeing.
    for (curl_slist* item = m_requestHeaders; item != nullptr; item = item->next)
        WipeBytes(item->data, strlen(item->data));
    curl_slist_free_all(m_requestHeaders);
    m_requestHeaders = nullptr;
}

std::size_t CHttpTextFetcher::OnHeader(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* fetcher = static_cast<CHttpTextFetcher*>(self);
    const std::string_view line(data, size * count);
    if (line.substr(0, 5) == "HTTP/") {
        // An interim 1xx answer is followed by the real one and its own headers.
        fetcher->m_headers.clear();
        fetcher->m_headersComplete = false;
    }
    if (fetcher->m_headers.size() + line.size() > fetcher->m_limits.maxBody) {
        fetcher->m_tooLarge = true;
        return 0;
    }
    fetcher->m_headers.append(line);
    if (line == "\r\n" || line == "\n")
        fetcher->m_headersComplete = true;
    return line.size();
}

std::size_t CHttpTextFetcher::OnBody(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* fetcher = static_cast<CHttpTextFetcher*>(self);
    const std::size_t n = size * count;
    if (fetcher->m_body.size() + n > fetcher->m_limits.maxBody) {
        // A short count makes libcurl end the transfer at once.
        fetcher->m_tooLarge = true;
        return 0;
    }
    fetcher->m_body.append(data, n);
    return n;
}

int CHttpTextFetcher::OnProgress(void* self, long long, long long, long long, long long)
{
    const auto* fetcher = static_cast<CHttpTextFetcher*>(self);
    return fetcher->m_cancel != nullptr && fetcher->m_cancel->Cancelled() ? 1 : 0;
}

int CHttpTextFetcher::PerformTransfer()
{
    CURL* curl = Curl(m_curl);
    if (m_cancel == nullptr)
        return curl_easy_perform(curl);
    // Through a multi handle, so that Cancel can wake the wait on the
    // network; libcurl calls the progress callback only now and then.
    CURLM* multi = curl_multi_init();
    if (multi == nullptr || curl_multi_add_handle(multi, curl) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_OUT_OF_MEMORY;
    }
    m_cancel->Attach(multi);
    CURLcode result = CURLE_OK;
    int running = 1;
    while (running > 0) {
        if (m_cancel->Cancelled()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running > 0)
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl && result == CURLE_OK)
            result = message->data.result;
    }
    m_cancel->Attach(nullptr);
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

CHttpTextFetcher::Perform CHttpTextFetcher::Send(const std::string& authorization)
{
    Open(authorization);
    m_headers.clear();
    m_headersComplete = false;
    m_body.clear();
    m_tooLarge = false;
    m_readError.clear();

    CURL* curl = Curl(m_curl);
    char detail[CURL_ERROR_SIZE] = {};
    SetOption(curl, CURLOPT_ERRORBUFFER, detail);
    SetOption(curl, CURLOPT_URL, m_url.c_str());
    const auto result = static_cast<CURLcode>(PerformTransfer());
    SetOption(curl, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));

    if (result == CURLE_OK)
        return Perform::Complete;
    if (m_cancel != nullptr && m_cancel->Cancelled())
        EndTransfer(FetchResult::Cancelled);
    if (m_tooLarge || !m_headersComplete)
        return Perform::Failed;
    // The status and headers arrived, so the request was answered; the body
    // broke off (connection dropped, stalled, shorter than announced).
    m_readError = DownloadBrokenText(*detail != '\0' ? detail : curl_easy_strerror(result));
    return Perform::BodyBroken;
}

long CHttpTextFetcher::Status() const
{
    long status = 0;
    curl_easy_getinfo(Curl(m_curl), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

std::string CHttpTextFetcher::FindHeader(std::string_view name) const
{
    std::string_view rest = m_headers;
    bool statusLine = true;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (std::exchange(statusLine, false))
            continue;
        // The name runs from the start of the line to the colon; a line that
        // starts with a blank continues the previous header and names nothing.
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && EqualsNoCase(line.substr(0, colon), name))
            return std::string(TrimBlanks(line.substr(colon + 1)));
    }
    return {};
}

namespace {

// The realm of a challenge such as `Basic realm="Staff area", charset="UTF-8"`:
// a quoted string (with backslash escapes) or a token.
std::string RealmOf(std::string_view challenge)
{
    for (std::size_t at = 0; (at = challenge.find('=', at)) != std::string_view::npos; ++at) {
        std::size_t nameEnd = at;
        while (nameEnd > 0 && (challenge[nameEnd - 1] == ' ' || challenge[nameEnd - 1] == '\t'))
            --nameEnd;
        if (nameEnd < 5 || !EqualsNoCase(challenge.substr(nameEnd - 5, 5), "realm") ||
            (nameEnd > 5 && challenge[nameEnd - 6] != ' ' && challenge[nameEnd - 6] != ','))
            continue;
        std::string_view value = TrimBlanks(challenge.substr(at + 1));
        std::string realm;
        if (!value.empty() && value.front() == '"') {
            for (std::size_t i = 1; i < value.size() && value[i] != '"'; ++i)
                realm += (value[i] == '\\' && i + 1 < value.size()) ? value[++i] : value[i];
        } else {
            realm = value.substr(0, value.find_first_of(", \t"));
        }
        return realm;
    }
    return {};
}

} // namespace

CredentialsChallenge CHttpTextFetcher::WhoAsks() const
{
    CredentialsChallenge challenge{{}, RealmOf(FindHeader("WWW-Authenticate")), false};
    UrlHandle url;
    char* part = nullptr;
    if (url.h != nullptr && curl_url_set(url.h, CURLUPART_URL, m_url.c_str(), 0) == CURLUE_OK) {
        if (curl_url_get(url.h, CURLUPART_HOST, &part, 0) == CURLUE_OK)
            challenge.host = part;
        curl_free(part);
        part = nullptr;
        // Only a port the address names: the scheme's own goes without saying.
        if (curl_url_get(url.h, CURLUPART_PORT, &part, 0) == CURLUE_OK)
            challenge.host += std::string(":") + part;
        curl_free(part);
        part = nullptr;
        if (curl_url_get(url.h, CURLUPART_SCHEME, &part, 0) == CURLUE_OK)
            challenge.encrypted = EqualsNoCase(part, "https");
        curl_free(part);
    }
    return challenge;
}

namespace {

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string Latin1(std::string_view text)
{
    std::u32string chars;
    for (const char byte : text)
        chars += static_cast<unsigned char>(byte);
    return chars;
}

// The characters of `text`: its UTF-8 when the whole of it is well-formed
// UTF-8, otherwise one Latin-1 character per byte (what a server sends that
// is not UTF-8 is most likely that).
std::u32string DecodeServerText(std::string_view text)
{
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    std::u32string chars;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra))
            return Latin1(text);
        char32_t c = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return Latin1(text);
            c = (c << 6) | (next & 0x3F);
        }
        if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return Latin1(text);
        chars += c;
        i += 1 + static_cast<std::size_t>(extra);
    }
    return chars;
}

// Whether the prompt shows `c` as it is: not a control character (C0, DEL,
// C1), nor one that breaks a line, is invisible or reorders the text around
// it (which would let a server make its words look like the program's).
bool ShownAsItIs(char32_t c)
{
    return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != 0xAD && !(c >= 0x200B && c <= 0x200F) &&
           !(c >= 0x2028 && c <= 0x202E) && !(c >= 0x2060 && c <= 0x2069) && c != 0xFEFF;
}

} // namespace

std::string CredentialsPromptText(const CredentialsChallenge& challenge)
{
    const auto shown = [](std::string_view text) {
        constexpr std::size_t kMost = 80;
        const std::u32string chars = DecodeServerText(text);
        std::string out;
        for (std::size_t i = 0; i < chars.size() && i < kMost; ++i)
            AppendUtf8(out, ShownAsItIs(chars[i]) ? chars[i] : U'?');
        if (chars.size() > kMost)
            out += "...";
        return out;
    };
    return CredentialsQuestion(shown(challenge.host), shown(challenge.realm), challenge.encrypted);
}

std::string CHttpTextFetcher::ResolveRedirect(const std::string& location) const
{
    UrlHandle url;
    if (url.h == nullptr || curl_url_set(url.h, CURLUPART_URL, m_url.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.h, CURLUPART_URL, location.c_str(), 0) != CURLUE_OK)
        return {};
    return CanonicalHttpUrl(url);
}

std::string CHttpTextFetcher::AuthorizationLine(std::string& user, std::string& password)
{
    // Basic authentication written here rather than by libcurl, whose own
    // handling would send a further request of its own after a second 401.
    // Every string is sized before it is filled, so none reallocates and
    // leaves a copy of the secret behind; each is wiped once used. libcurl
    // copies the header line into buffers of its own, which we cannot reach.
    std::string pair;
    pair.reserve(user.size() + 1 + password.size());
    pair.append(user).append(1, ':').append(password);
    std::string encoded = Base64(pair);
    Wipe(pair);
    Wipe(user);
    Wipe(password);
    constexpr std::string_view kPrefix = "Authorization: Basic ";
    std::string line;
    line.reserve(kPrefix.size() + encoded.size());
    line.append(kPrefix).append(encoded);
    Wipe(encoded);
    return line;
}

void CHttpTextFetcher::ClearCredentials()
{
    SetOption(Curl(m_curl), CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    FreeHeaders();
}

FetchResult CHttpTextFetcher::StartTransfer(std::string* text, const CredentialsPrompt& askCredentials)
{
    m_text = text;
    try {
        m_url = ParseHttpUrl(m_url);
        if (m_url.empty())
            EndTransfer(FetchResult::Refused);

        if (Send() == Perform::Failed)
            EndTransfer(FetchResult::Failed);
        long status = Status();

        if (status == 401) {
            std::string user;
            std::string password;
            const bool confirmed = askCredentials && askCredentials(WhoAsks(), user, password);
            if (!confirmed) {
                Wipe(user);
                Wipe(password);
                EndTransfer(FetchResult::Refused);
            }
            std::string authorization = AuthorizationLine(user, password);
            const Perform resent = Send(authorization);
            Wipe(authorization);
            // The credentials belong to this one request, never to a redirect
            // target; the next request has a handle of its own anyway.
            ClearCredentials();
            if (resent == Perform::Failed)
                EndTransfer(FetchResult::Failed);
            status = Status();
        }

        if (status == 301 || status == 302 || status == 303) {
            const std::string location = FindHeader("Location");
            if (location.empty())
                EndTransfer(FetchResult::Failed);
            m_url = ResolveRedirect(location);
            if (m_url.empty())
                EndTransfer(FetchResult::Failed);
            if (Send() == Perform::Failed || Status() != 200)
                EndTransfer(FetchResult::Failed);
        }
        return FetchResult::Answered;
    } catch (const CTransferEnded& ended) {
        return ended.Result();
    }
}

void CHttpTextFetcher::ReadAll()
{
    if (m_text != nullptr)
        m_text->append(m_body);
    m_body.clear();
    if (!m_readError.empty())
        throw CHttpReadError(m_readError);
}

void CHttpTextFetcher::CloseAll()
{
    if (m_curl != nullptr) {
        curl_easy_cleanup(Curl(m_curl));
        m_curl = nullptr;
    }
    FreeHeaders();
}

FetchResult FetchHttpText(const std::string& url, std::string* text, const CredentialsPrompt& askCredentials,
                  const FetchLimits& limits, CFetchCancel* cancel)
{
    if (text != nullptr)
        text->clear();
    CHttpTextFetcher fetcher(url, limits, cancel);
    const FetchResult result = fetcher.StartTransfer(text, askCredentials);
    if (result == FetchResult::Answered) {
        fetcher.ReadAll();
        fetcher.CloseAll();
    }
    return result;
}
