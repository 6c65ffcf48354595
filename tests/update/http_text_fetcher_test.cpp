/*
 * Runs FetchHttpText against scripted servers on the loopback interface and compares its result,
 * the text it hands back and the raw requests the server saw. Two tables, one for plain fetches
 * and redirects and one for 401 answers, feed a shared test body each; the single tests cover
 * addresses, TLS, proxies, the prompt's wording and time-outs. A server is built first with one
 * scripted reply per connection, the fetch runs to its end, and only then are the recorded
 * requests read. Request comparisons are byte for byte, so a change to any header sent shows up in
 * nearly every table row.
 */
#include "http_text_fetcher.h"

#include "loopback_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The results, short enough for one table row a case.
constexpr FetchResult kAnswered = FetchResult::Answered;
// Expected where the fetch is turned down rather than broken: an address that is not http or
// https, or a 401 on the first address for which no credentials were confirmed.
constexpr FetchResult kRefused = FetchResult::Refused;
// Expected when no usable answer came: no connection, unreadable or endless headers, a body past
// the cap, or a redirect that leads nowhere or to anything but a 200. The text is then empty.
constexpr FetchResult kFailed = FetchResult::Failed;

// The whole request, headers in the order they are sent. `extra` holds complete header lines, each
// with its own CRLF, and goes in before the blank line that ends the headers; left empty, the
// User-Agent line is followed directly by that blank line.
std::string ExpectedRequest(const std::string& target, const std::string& host, const std::string& extra = "")
{
    return "GET " + target + " HTTP/1.0\r\nHost: " + host + "\r\nAccept: text/*\r\nUser-Agent: QZTear\r\n" +
           extra + "\r\n";
}

// There is no Content-Length, so the body ends where the server closes the connection, and a fetch
// cannot know its size beforehand.
std::string Ok(const std::string& body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

// `headers` must be complete lines ending in CRLF, or be empty, since Content-Type follows at
// once. The body is there to be noticed: it may reach the caller only when the status is not
// followed, as in the 307 case.
std::string Redirect(int status, const std::string& headers)
{
    return "HTTP/1.0 " + std::to_string(status) + " Moved\r\n" + headers +
           "Content-Type: text/html\r\n\r\n<p>moved</p>";
}

// Limits that keep the time-out tests short.
FetchLimits QuickLimits()
{
    // Only the connect and stall bounds are lowered; the bound on a whole request keeps its
    // default, and the test that needs it short sets it itself.
    FetchLimits limits;
    limits.connect = std::chrono::seconds(1);
    limits.stall = std::chrono::seconds(1);
    return limits;
}

// A listener whose accept queue is full: further connects hang in the
// handshake, as with a host that drops the packets.
class FullBacklogListener {
public:
    // Opens more connections than the queue is meant to hold and accepts none of them. The port
    // comes from the listening call, so the address can be filled in only after it.
    FullBacklogListener()
    {
        m_listener = ListeningLoopbackSocket(0, m_port);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(m_port));
        for (int i = 0; i < 4; ++i) {
            // Non-blocking, because a connect that finds the queue full would otherwise hang this
            // constructor just as it is to hang the fetch. The result of connect is not looked at:
            // an attempt still in progress is expected here.
            const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
            // Kept open for the life of the object, so that pending attempts are not given up
            // before the test has made its own.
            m_clients.push_back(client);
        }
    }
    ~FullBacklogListener()
    {
        for (int client : m_clients)
            close(client);
        close(m_listener);
    }
    int Port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
    std::vector<int> m_clients;
};

// One table row: the server plays `script`, the fetch asks for `path` on it, and `result`, `text`
// and `targets` say what must come of it. A script may hold more replies than there are targets,
// which shows that the fetch stopped early: TwoRedirects has three replies and expects two
// requests.
struct FetchCase {
    const char* name;
    std::vector<ScriptedReply> script;
    std::string path;
    FetchResult result;
    std::string text;
    std::vector<std::string> targets;  // request target of each connection, in order

    // GoogleTest finds this by argument lookup and prints the row's name in its messages instead
    // of a dump of the object's bytes.
    friend void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.name; }
};

class FetchCases : public testing::TestWithParam<FetchCase> {};

TEST_P(FetchCases, ResultTextAndRequests)
{
    const FetchCase& c = GetParam();
    LoopbackServer server(c.script);
    // Filled beforehand, so that the rows expecting an empty text prove that the fetch clears it
    // rather than leaving it alone.
    std::string text = "left over";

    EXPECT_EQ(FetchHttpText(server.Url(c.path), &text), c.result);
    EXPECT_EQ(text, c.text);

    const std::vector<std::string> requests = server.Requests();
    // Fatal, because the loop below indexes the targets by the number of requests.
    ASSERT_EQ(requests.size(), c.targets.size());
    for (std::size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i], ExpectedRequest(c.targets[i], server.HostPort())) << "request " << i;
}

const std::string kLongBody = [] {
    std::string body;
    for (int i = 0; body.size() < 5000; ++i)
        body += "line " + std::to_string(i) + "\r\n";
    return body;
}();
// The largest body that is accepted, 1048576 bytes. The same body with one byte more must fail
// with an empty text, not with a shortened one.
const std::string kFullBody(1 << 20, 'v');

// Without a redirect, the status does not matter: a 404 or 500 page counts as an answer like a
// 200. After a 301, 302 or 303 the second answer has to be a 200, so the same 404 then fails. The
// row names become test names through the function at the end, so they must be unique and made of
// letters, digits or underscores. The row with NUL bytes needs the `s` suffix, without which its
// strings would end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Http, FetchCases,
    testing::Values(
        FetchCase{"VersionFile", {Reply(Ok("1.0.6#http://get.example/#"))}, "/curver.txt", kAnswered,
                  "1.0.6#http://get.example/#", {"/curver.txt"}},
        FetchCase{"NotFoundPageIsAnswered",
                  {Reply("HTTP/1.0 404 Not Found\r\n\r\n<h1>404 Not Found</h1>")}, "/curver.txt", kAnswered,
                  "<h1>404 Not Found</h1>", {"/curver.txt"}},
        FetchCase{"ServerErrorPageIsAnswered", {Reply("HTTP/1.0 500 Oops\r\n\r\nbroken today")}, "/curver.txt",
                  kAnswered, "broken today", {"/curver.txt"}},
        FetchCase{"EmptyBody", {Reply(Ok(""))}, "/curver.txt", kAnswered, "", {"/curver.txt"}},
        FetchCase{"QueryKept", {Reply(Ok("q"))}, "/curver.txt?v=1", kAnswered, "q", {"/curver.txt?v=1"}},
        FetchCase{"BodyOfManyChunks", {Reply(Ok(kLongBody))}, "/curver.txt", kAnswered, kLongBody, {"/curver.txt"}},
        FetchCase{"NulBytesKept", {Reply(Ok("1.0.6\0#http://x/\0#tail"s))}, "/curver.txt", kAnswered,
                  "1.0.6\0#http://x/\0#tail"s, {"/curver.txt"}},
        FetchCase{"BodyOfExactlyTheCap", {Reply(Ok(kFullBody))}, "/curver.txt", kAnswered, kFullBody, {"/curver.txt"}},
        FetchCase{"BodyPastTheCap", {Reply(Ok(kFullBody + "!"))}, "/curver.txt", kFailed, "", {"/curver.txt"}},
        FetchCase{"EndlessBody", {{"HTTP/1.0 200 OK\r\n\r\n", ScriptedReply::Kind::Endless}}, "/curver.txt", kFailed,
                  "", {"/curver.txt"}},
        FetchCase{"EndlessHeaders",
                  {{"HTTP/1.0 200 OK\r\nX-Pad: " + std::string(2 << 20, 'h'), ScriptedReply::Kind::Endless}},
                  "/curver.txt", kFailed, "", {"/curver.txt"}},
        FetchCase{"UnreadableStatusLine", {Reply("HELLO\r\n\r\n")}, "/curver.txt", kFailed, "", {"/curver.txt"}},
        FetchCase{"ClosedWithoutAnswer", {Reply("")}, "/curver.txt", kFailed, "", {"/curver.txt"}},

        // Redirects: one is followed, and its answer must be 200.
        FetchCase{"Redirect302",
                  {Reply(Redirect(302, "Location: http://{HOST}/new.txt\r\n")), Reply(Ok("1.0.6#a#"))},
                  "/curver.txt", kAnswered, "1.0.6#a#", {"/curver.txt", "/new.txt"}},
        FetchCase{"Redirect301",
                  {Reply(Redirect(301, "Location: http://{HOST}/new.txt\r\n")), Reply(Ok("1.0.6#a#"))},
                  "/curver.txt", kAnswered, "1.0.6#a#", {"/curver.txt", "/new.txt"}},
        FetchCase{"Redirect303",
                  {Reply(Redirect(303, "Location: http://{HOST}/new.txt\r\n")), Reply(Ok("1.0.6#a#"))},
                  "/curver.txt", kAnswered, "1.0.6#a#", {"/curver.txt", "/new.txt"}},
        FetchCase{"TemporaryRedirect307IsAnAnswer",
                  {Reply(Redirect(307, "Location: http://{HOST}/new.txt\r\n"))}, "/curver.txt", kAnswered,
                  "<p>moved</p>",
                  {"/curver.txt"}},
        FetchCase{"TwoRedirects",
                  {Reply(Redirect(302, "Location: http://{HOST}/a.txt\r\n")),
                   Reply(Redirect(302, "Location: http://{HOST}/b.txt\r\n")), Reply(Ok("never"))},
                  "/curver.txt", kFailed, "", {"/curver.txt", "/a.txt"}},
        FetchCase{"RedirectTargetNotFound",
                  {Reply(Redirect(302, "Location: http://{HOST}/gone.txt\r\n")),
                   Reply("HTTP/1.0 404 Not Found\r\n\r\nnothing here")},
                  "/curver.txt", kFailed, "", {"/curver.txt", "/gone.txt"}},
        FetchCase{"RedirectWithoutLocation", {Reply(Redirect(302, ""))}, "/curver.txt", kFailed, "", {"/curver.txt"}},
        FetchCase{"RedirectWithEmptyLocation", {Reply(Redirect(302, "Location: \r\n"))}, "/curver.txt", kFailed, "",
                  {"/curver.txt"}},
        FetchCase{"RedirectToFtp", {Reply(Redirect(302, "Location: ftp://{HOST}/curver.txt\r\n"))}, "/curver.txt",
                  kFailed, "", {"/curver.txt"}},
        FetchCase{"RedirectToUnparsableAddress", {Reply(Redirect(302, "Location: http://[::zz/x\r\n"))},
                  "/curver.txt", kFailed, "", {"/curver.txt"}},

        // A folded first header line in the second answer: each request has a
        // handle of its own, so nothing of the first answer is touched.
        FetchCase{"FoldedHeaderAfterRedirect",
                  {Reply(Redirect(302, "Location: /next.txt\r\n")),
                   Reply("HTTP/1.0 200 OK\r\n X-Folded: 2\r\n\r\n1.0.6#x#")},
                  "/curver.txt", kFailed, "", {"/curver.txt", "/next.txt"}},

        // The Location header is found by its name, in any case, at a line start.
        FetchCase{"ContentLocationBeforeLocation",
                  {Reply(Redirect(302, "Content-Location: http://{HOST}/wrong.txt\r\n"
                                       "Location: http://{HOST}/right.txt\r\n")),
                   Reply(Ok("right"))},
                  "/curver.txt", kAnswered, "right", {"/curver.txt", "/right.txt"}},
        FetchCase{"LowerCaseLocation",
                  {Reply(Redirect(302, "location: http://{HOST}/right.txt\r\n")), Reply(Ok("right"))},
                  "/curver.txt", kAnswered, "right", {"/curver.txt", "/right.txt"}},
        FetchCase{"UpperCaseLocationWithoutBlank",
                  {Reply(Redirect(302, "LOCATION:http://{HOST}/right.txt  \r\n")), Reply(Ok("right"))},
                  "/curver.txt", kAnswered, "right", {"/curver.txt", "/right.txt"}},
        FetchCase{"LongerHeaderNameIsNotLocation",
                  {Reply(Redirect(302, "X-Location: /wrong.txt\r\nLocation: /right.txt\r\n")), Reply(Ok("right"))},
                  "/curver.txt", kAnswered, "right", {"/curver.txt", "/right.txt"}},
        FetchCase{"LocationInsideAnotherValue",
                  {Reply(Redirect(302, "Link: <x>; Location: /wrong.txt\r\n"))}, "/curver.txt", kFailed, "",
                  {"/curver.txt"}},
        FetchCase{"BareLineFeedHeaders",
                  {Reply("HTTP/1.0 302 Found\nLocation: /right.txt\n\n"), Reply(Ok("right"))}, "/curver.txt", kAnswered,
                  "right", {"/curver.txt", "/right.txt"}},

        // A relative Location is resolved against the address requested.
        FetchCase{"AbsolutePathLocation",
                  {Reply(Redirect(302, "Location: /v2/curver.txt\r\n")), Reply(Ok("v2"))}, "/dir/curver.txt", kAnswered,
                  "v2", {"/dir/curver.txt", "/v2/curver.txt"}},
        FetchCase{"RelativeLocation", {Reply(Redirect(302, "Location: next.txt\r\n")), Reply(Ok("next"))},
                  "/dir/curver.txt", kAnswered, "next", {"/dir/curver.txt", "/dir/next.txt"}},
        FetchCase{"DotSegmentLocation", {Reply(Redirect(302, "Location: ../up.txt?x=1\r\n")), Reply(Ok("up"))},
                  "/dir/sub/curver.txt", kAnswered, "up", {"/dir/sub/curver.txt", "/dir/up.txt?x=1"}}),
    [](const testing::TestParamInfo<FetchCase>& param) { return std::string(param.param.name); });

// The server is there only to be left alone: some of the addresses name its host and port, and a
// fetch that guessed at a missing scheme would reach it and raise the count checked at the end.
TEST(FetchHttpText, AddressesThatAreNotHttpAreRefusedWithoutConnecting)
{
    LoopbackServer server({Reply(Ok("never"))});
    const std::string host = server.HostPort();
    // Every element has to be a std::string, hence the `s` suffixes: the loop deduces one type for
    // the whole braced list, and bare literals mixed with the concatenated strings would not
    // compile. Port 99999 lies above the highest possible one, 65535.
    for (const std::string& url :
         {""s, "curver.txt"s, "/curver.txt"s, host + "/curver.txt", "//" + host + "/curver.txt",
          "ftp://" + host + "/curver.txt", "gopher://" + host + "/", "file:///etc/hostname"s, "http://"s,
          "http://127.0.0.1:99999/curver.txt"s, "http://exa mple.org/curver.txt"s}) {
        std::string text = "left over";
        EXPECT_EQ(FetchHttpText(url, &text), kRefused) << url;
        EXPECT_EQ(text, "") << url;
    }
    EXPECT_EQ(server.Connections(), 0u);
}

TEST(FetchHttpText, SchemeAndHostAreCaseInsensitive)
{
    LoopbackServer server({Reply(Ok("yes"))});
    std::string text;
    // The address is put together by hand to get the scheme in capitals, which must pass the same
    // check that turns away ftp and gopher.
    EXPECT_EQ(FetchHttpText("HTTP://127.0.0.1:" + std::to_string(server.Port()) + "/curver.txt", &text), kAnswered);
    EXPECT_EQ(text, "yes");
}

TEST(FetchHttpText, WorksWithoutText)
{
    LoopbackServer server({Reply(Ok("ignored"))});
    // A null text is allowed: the body is dropped and the result still tells that an answer came.
    EXPECT_EQ(FetchHttpText(server.Url(), nullptr), kAnswered);
}

TEST(FetchHttpText, ClosedPortFails)
{
    std::string text;
    // The address is well formed and nobody listens there, so this is a failure of the connection
    // and not a refusal of the address.
    EXPECT_EQ(FetchHttpText("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/curver.txt", &text),
              kFailed);
    EXPECT_EQ(text, "");
}

TEST(FetchHttpText, HttpsIsAttemptedForTheFirstAddressAndForARedirect)
{
    // No TLS server here: what counts is that a TLS handshake starts (a record
    // of type 22), where a refused scheme would make no connection at all.
    std::string text;
    // A failed connection, not a refusal, shows that the https scheme got past the address check.
    EXPECT_EQ(FetchHttpText("https://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/curver.txt", &text),
              kFailed);

    // The empty reply ends the connection, so the handshake cannot finish and the fetch fails.
    // What the server recorded as the request is then the client's raw first TLS record.
    LoopbackServer tlsPeer({Reply("")});
    EXPECT_EQ(FetchHttpText("https://" + tlsPeer.HostPort() + "/curver.txt", &text), kFailed);
    // Both checks are fatal because the next line indexes the first request and its first byte.
    ASSERT_EQ(tlsPeer.Connections(), 1u);
    ASSERT_FALSE(tlsPeer.Requests()[0].empty());
    EXPECT_EQ(tlsPeer.Requests()[0][0], '\x16');

    // Created before the server that redirects to it, since its port has to be known when the
    // Location header is written.
    LoopbackServer secondPeer({Reply("")});
    LoopbackServer first({Reply(Redirect(302, "Location: https://" + secondPeer.HostPort() + "/curver.txt\r\n"))});
    EXPECT_EQ(FetchHttpText(first.Url(), &text), kFailed);
    EXPECT_EQ(text, "");
    ASSERT_EQ(secondPeer.Connections(), 1u);
    ASSERT_FALSE(secondPeer.Requests()[0].empty());
    EXPECT_EQ(secondPeer.Requests()[0][0], '\x16');
}

TEST(FetchHttpText, RedirectToAnotherServer)
{
    // Comes first for its address, which goes into the other server's reply. The request it
    // receives must carry its own host and port in the Host header, not those of the server that
    // redirected.
    LoopbackServer target({Reply(Ok("1.0.7#elsewhere#"))});
    LoopbackServer first({Reply(Redirect(302, "Location: " + target.Url("/moved/curver.txt") + "\r\n"))});
    std::string text;
    EXPECT_EQ(FetchHttpText(first.Url(), &text), kAnswered);
    EXPECT_EQ(text, "1.0.7#elsewhere#");
    ASSERT_EQ(target.Requests().size(), 1u);
    EXPECT_EQ(target.Requests()[0], ExpectedRequest("/moved/curver.txt", target.HostPort()));
}

TEST(FetchHttpText, ProxyFromTheEnvironment)
{
    // The loopback server plays the proxy; the address itself is never dialled.
    LoopbackServer proxy({Reply(Ok("via proxy"))});
    // libcurl reads this variable itself. It belongs to the whole process, so it is removed right
    // after the fetch and before any check: a fatal check that left the test early would otherwise
    // send the following tests through a proxy that is gone.
    setenv("http_proxy", proxy.Url("").c_str(), 1);
    std::string text;
    const FetchResult result = FetchHttpText("http://localhost:1/curver.txt", &text);
    unsetenv("http_proxy");

    EXPECT_EQ(result, kAnswered);
    EXPECT_EQ(text, "via proxy");
    ASSERT_EQ(proxy.Requests().size(), 1u);
    // A proxy is sent the full address as the request target, while Host still names the server
    // that is wanted.
    EXPECT_EQ(proxy.Requests()[0], ExpectedRequest("http://localhost:1/curver.txt", "localhost:1"));
}

// --- 401 ---------------------------------------------------------------

struct CredentialsCase {
    const char* name;
    std::vector<ScriptedReply> script;
    // What the prompt returns. It fills in the name and password in either case, so the Cancelled
    // row shows that they are not sent without a confirmation.
    bool confirm;
    FetchResult result;
    std::string text;
    std::vector<std::pair<std::string, bool>> requests;  // target, and whether the credentials went along

    friend void PrintTo(const CredentialsCase& c, std::ostream* os) { *os << c.name; }
};

class CredentialsCases : public testing::TestWithParam<CredentialsCase> {};

// Its body must not reach the caller when the 401 ends in a refusal; the rows and tests that
// expect a refusal therefore expect an empty text.
const std::string k401 = "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"updates\"\r\n\r\nwho are you?";
const std::string kAuthorization = "Authorization: Basic dXNlcjpzZWNyZXQ=\r\n";  // user:secret

// Every row begins with the same 401, so the prompt must run exactly once, whatever follows. The
// checks on the challenge sit inside the prompt, because the challenge is handed over only there;
// `encrypted` is false as the server speaks plain http.
TEST_P(CredentialsCases, OneResend)
{
    const CredentialsCase& c = GetParam();
    LoopbackServer server(c.script);
    int prompts = 0;
    const CredentialsPrompt prompt = [&](const CredentialsChallenge& challenge, std::string& user,
                                         std::string& password) {
        ++prompts;
        EXPECT_EQ(challenge.host, server.HostPort());
        EXPECT_EQ(challenge.realm, "updates");
        EXPECT_FALSE(challenge.encrypted);
        user = "user";
        password = "secret";
        return c.confirm;
    };
    std::string text;

    EXPECT_EQ(FetchHttpText(server.Url(), &text, prompt), c.result);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(prompts, 1);

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), c.requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // The Authorization line is compared as part of the whole request, so a row marked false
        // fails if the credentials go along unasked.
        const auto& [target, authorized] = c.requests[i];
        EXPECT_EQ(requests[i], ExpectedRequest(target, server.HostPort(), authorized ? kAuthorization : ""))
            << "request " << i;
    }
}

// After a confirmation the same target is asked for once more, with the credentials. A second 401
// is then an ordinary answer whose page is handed back, not a reason to prompt again. A redirect
// at that point is still followed, but without the credentials, even though it stays on the same
// server: the third request of that row is marked false.
INSTANTIATE_TEST_SUITE_P(
    Http, CredentialsCases,
    testing::Values(
        CredentialsCase{"Cancelled", {Reply(k401)}, false, kRefused, "", {{"/curver.txt", false}}},
        CredentialsCase{"ConfirmedThenAnswered", {Reply(k401), Reply(Ok("1.0.6#x#"))}, true, kAnswered, "1.0.6#x#",
                        {{"/curver.txt", false}, {"/curver.txt", true}}},
        CredentialsCase{"ConfirmedThenRefusedAgain",
                        {Reply(k401), Reply("HTTP/1.0 401 Unauthorized\r\n\r\nstill no")}, true, kAnswered, "still no",
                        {{"/curver.txt", false}, {"/curver.txt", true}}},
        CredentialsCase{"ConfirmedThenRedirectedWithoutCredentials",
                        {Reply(k401), Reply(Redirect(302, "Location: /other.txt\r\n")), Reply(Ok("other"))}, true,
                        kAnswered,
                        "other", {{"/curver.txt", false}, {"/curver.txt", true}, {"/other.txt", false}}},
        CredentialsCase{"ConfirmedThenFoldedHeader",
                        {Reply(k401), Reply("HTTP/1.0 200 OK\r\n X-Folded: 2\r\n\r\n1.0.6#x#")}, true, kFailed, "",
                        {{"/curver.txt", false}, {"/curver.txt", true}}},
        CredentialsCase{"ConfirmedThenServerGone", {Reply(k401), Reply("")}, true, kFailed, "",
                        {{"/curver.txt", false}, {"/curver.txt", true}}}),
    [](const testing::TestParamInfo<CredentialsCase>& param) { return std::string(param.param.name); });

TEST(FetchHttpText, WithoutAPromptA401IsRefused)
{
    LoopbackServer server({Reply(k401)});
    std::string text;
    // With no prompt given there is nobody to ask, so the outcome is the same as for a cancelled
    // prompt, and the page that came with the 401 is not handed on.
    EXPECT_EQ(FetchHttpText(server.Url(), &text), kRefused);
    EXPECT_EQ(text, "");
}

TEST(FetchHttpText, A401AfterARedirectIsNotAskedAbout)
{
    LoopbackServer server({Reply(Redirect(302, "Location: /private.txt\r\n")), Reply(k401)});
    int prompts = 0;
    std::string text;
    // The prompt would confirm if it were called, so a fetch that asked would send a further
    // request. The result is a failure and not a refusal, because the answer to a redirect has to
    // be a 200 and this 401 is treated like any other status there.
    EXPECT_EQ(FetchHttpText(server.Url(), &text,
                            [&](const CredentialsChallenge&, std::string&, std::string&) { return ++prompts > 0; }),
              kFailed);
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(text, "");
}

TEST(FetchHttpText, TheChallengeNamesTheRealmTheServerGives)
{
    // Each header is paired with the realm it must yield. Parameter names match in any case but
    // only as a whole, so "xrealm" does not count; a quoted value loses its quotes and
    // backslashes, and an unquoted one ends at the comma. With no realm, or no such header at all,
    // the prompt is still called and gets an empty realm.
    const std::pair<std::string, std::string> cases[] = {
        {"WWW-Authenticate: Basic realm=\"Staff area\"\r\n", "Staff area"},
        {"www-authenticate: Basic charset=\"UTF-8\", REALM=\"say \\\"hi\\\"\"\r\n", "say \"hi\""},
        {"WWW-Authenticate: Basic realm=updates, charset=UTF-8\r\n", "updates"},
        {"WWW-Authenticate: Basic realm = \"spaced\"\r\n", "spaced"},
        {"WWW-Authenticate: Basic xrealm=\"not this\"\r\n", ""},
        {"WWW-Authenticate: Basic\r\n", ""},
        {"", ""},
    };
    for (const auto& [header, realm] : cases) {
        LoopbackServer server({Reply("HTTP/1.0 401 Unauthorized\r\n" + header + "\r\n")});
        // Tells a prompt that was never called apart from one that was called with an empty realm.
        std::string asked = "(not asked)";
        std::string text;
        FetchHttpText(server.Url(), &text, [&](const CredentialsChallenge& challenge, std::string&, std::string&) {
            asked = challenge.realm;
            // Cancelling ends the fetch after one request, which is as many as the script has
            // replies for.
            return false;
        });
        EXPECT_EQ(asked, realm) << header;
    }
}

TEST(CredentialsPromptText, NamesHostAndRealmAndWarnsOverHttp)
{
    // The warning depends on `encrypted` alone, and an empty realm drops the "for" part with its
    // quotation marks. The limit counts characters, not bytes: the last realm has 101 of them, the
    // first taking two bytes, and is cut to that one and 79 more, followed by three dots, while a
    // realm of exactly 80 stays whole. One literal is split before "evil" because the letter e
    // would otherwise be read as part of the hex escape.
    const struct {
        CredentialsChallenge challenge;
        std::string text;
    } cases[] = {
        {{"updates.example.org", "Staff", true},
         "updates.example.org asks for a user name and password for \u201cStaff\u201d."},
        {{"updates.example.org", "", true}, "updates.example.org asks for a user name and password."},
        {{"127.0.0.1", "updates", false},
         "127.0.0.1 asks for a user name and password for \u201cupdates\u201d. The connection is not encrypted: the "
         "password travels as plain text."},
        {{"127.0.0.1:8080", "", true}, "127.0.0.1:8080 asks for a user name and password."},
        // What the server chose: its letters, UTF-8 or Latin-1, and '?' for
        // controls and characters that hide or reorder text; at most 80 characters.
        {{"h", "Caf\xc3\xa9 \xc3\x9f\xe2\x82\xac\xf0\x9f\x8d\xb7", true},
         "h asks for a user name and password for \u201cCaf\u00e9 \u00df\u20ac\U0001F377\u201d."},
        {{"h", "Caf\xe9 \xdf", true}, "h asks for a user name and password for \u201cCaf\u00e9 \u00df\u201d."},
        {{"h", "a\x1b]0;owned\x07\x7f\xc2\x9b.", true},
         "h asks for a user name and password for \u201ca?]0;owned???.\u201d."},
        {{"h", "\xe2\x80\xae" "evil\xe2\x80\xac\xe2\x80\x8b\xe2\x80\xa8\xef\xbb\xbf", true},
         "h asks for a user name and password for \u201c?evil????\u201d."},
        {{"h", "a\x1b\x9b\xe9", true}, "h asks for a user name and password for \u201ca??\u00e9\u201d."},
        {{"h", std::string(80, 'x'), true},
         "h asks for a user name and password for \u201c" + std::string(80, 'x') + "\u201d."},
        {{"h", "\xc3\xa9" + std::string(100, 'x'), true},
         "h asks for a user name and password for \u201c\u00e9" + std::string(79, 'x') + "...\u201d."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CredentialsPromptText(c.challenge), c.text);
}

// --- time-outs and broken bodies -----------------------------------------

TEST(FetchHttpText, SilentServerFailsAfterTheStallBound)
{
    // The connection is made and then nothing at all is sent, so the connect bound is already met
    // and only the stall bound can end the wait.
    LoopbackServer server({{"", ScriptedReply::Kind::SendThenStall}});
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FetchHttpText(server.Url(), &text, {}, QuickLimits()), kFailed);
    // Far above the lowered bound, far below libcurl's own (none at all).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(text, "");
}

TEST(FetchHttpText, StallAfterTheStatusLineFails)
{
    // The break comes in the middle of a header, before any body. That counts as no answer and
    // gives a failure, where a stall inside the body throws.
    LoopbackServer server({{"HTTP/1.0 200 OK\r\nContent-", ScriptedReply::Kind::SendThenStall}});
    std::string text;
    EXPECT_EQ(FetchHttpText(server.Url(), &text, {}, QuickLimits()), kFailed);
    EXPECT_EQ(text, "");
}

TEST(FetchHttpText, UnansweredConnectFailsAfterTheConnectBound)
{
    FullBacklogListener listener;
    FetchLimits limits;
    // Only this bound is lowered, since the handshake never completes and the fetch does not get
    // as far as sending its request.
    limits.connect = std::chrono::seconds(1);
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FetchHttpText("http://127.0.0.1:" + std::to_string(listener.Port()) + "/curver.txt", &text, {}, limits),
              kFailed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(FetchHttpText, TricklingServerFailsAfterTheRequestBound)
{
    FetchLimits limits = QuickLimits();
    // Data keeps trickling in, so the one-second stall bound is not meant to fire; the bound on
    // the request as a whole has to end the fetch instead. The two blocks differ only in where
    // that happens: within the headers it is a failure, within the body an exception.
    limits.request = std::chrono::seconds(2);
    {
        // Still in the headers: no answer.
        LoopbackServer server({{"HTTP/1.0 200 OK\r\nX-Slow: ", ScriptedReply::Kind::Trickle}});
        std::string text;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(FetchHttpText(server.Url(), &text, {}, limits), kFailed);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_EQ(text, "");
    }
    {
        // In the body: the download broke off.
        LoopbackServer server({{"HTTP/1.0 200 OK\r\n\r\n1.0.6#", ScriptedReply::Kind::Trickle}});
        std::string text;
        EXPECT_THROW(FetchHttpText(server.Url(), &text, {}, limits), CHttpReadError);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The x after the scripted text shows that at least one trickled byte was kept; how
        // many arrive depends on timing.
        EXPECT_EQ(text.rfind("1.0.6#x", 0), 0u) << text;
    }
}

TEST(FetchHttpText, BodyThatBreaksOffThrowsAndKeepsWhatArrived)
{
    // The two ways a body can end too soon: the connection closes after 10 of the 100 bytes
    // announced, or the server falls silent and the stall bound ends the wait. Either way the
    // caller gets the exception and also the part that arrived, unlike a failure, which leaves the
    // text empty.
    struct Broken {
        ScriptedReply reply;
        std::string kept;
    };
    for (const Broken& b :
         {Broken{Reply("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n1.0.6#http"), "1.0.6#http"},
          Broken{{"HTTP/1.0 200 OK\r\n\r\n1.0.6#", ScriptedReply::Kind::SendThenStall}, "1.0.6#"}}) {
        LoopbackServer server({b.reply});
        std::string text;
        try {
            FetchHttpText(server.Url(), &text, {}, QuickLimits());
            // Reached only if the call returns normally. This records a failure without leaving
            // the loop, so the text is still checked and the other case still runs.
            ADD_FAILURE() << "no exception for " << b.kept;
        } catch (const CHttpReadError& e) {
            // Only the fixed beginning of the message is compared; what follows it may differ
            // between the two cases.
            EXPECT_EQ(std::string(e.what()).rfind("The download broke off before its end: ", 0), 0u) << e.what();
        }
        EXPECT_EQ(text, b.kept);
    }
}

TEST(FetchHttpText, BrokenBodyOfARedirectDoesNotMatter)
{
    // The first reply announces 500 bytes and sends five, which would throw if this were the final
    // answer. The body of a redirect that is followed is not used, so the Location header is
    // enough to go on, and none of "short" may turn up in the text.
    LoopbackServer server({Reply("HTTP/1.0 302 Found\r\nLocation: /next.txt\r\nContent-Length: 500\r\n\r\nshort"),
                           Reply(Ok("next"))});
    std::string text;
    EXPECT_EQ(FetchHttpText(server.Url(), &text), kAnswered);
    EXPECT_EQ(text, "next");
}

}  // namespace
