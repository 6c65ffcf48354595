// https is fetched with certificate verification on: a loopback TLS server
// whose self-signed certificate no authority vouches for would answer a
// version file, and the fetch must not take it.
#include "http_text_fetcher.h"

#include "loopback_server.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

// One deleter type serves four handle types: unique_ptr calls it with its own pointer, and
// overload resolution picks the matching OpenSSL free function.
struct SslFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(SSL_CTX* p) const { SSL_CTX_free(p); }
    void operator()(SSL* p) const { SSL_free(p); }
};

// Answers every connection, over TLS, with a version file; counts the
// handshakes that completed.
class SelfSignedTlsServer {
public:
    // Builds key, certificate, TLS context and listener in that order, since each TLS step uses
    // the one before. The thread starts last because Run() reads m_context and m_listener without
    // a lock.
    SelfSignedTlsServer()
    {
        m_key.reset(EVP_EC_gen("P-256"));
        m_cert.reset(X509_new());
        X509* cert = m_cert.get();
        // X.509 version numbers count from zero, so 2 means a version 3 certificate.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until an hour ahead, so the dates give the fetch no ground for
        // refusal.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, m_key.get());
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer equal to subject, with a signature by the certificate's own key, is what makes it
        // self-signed.
        X509_set_issuer_name(cert, name);
        // The signature covers the fields set above, so signing has to come after them.
        X509_sign(cert, m_key.get(), EVP_sha256());

        m_context.reset(SSL_CTX_new(TLS_server_method()));
        SSL_CTX_use_certificate(m_context.get(), cert);
        SSL_CTX_use_PrivateKey(m_context.get(), m_key.get());

        m_listener = ListeningLoopbackSocket(4, m_port);
        m_thread = std::thread([this] { Run(); });
    }

    // The thread is joined before the listener closes, so poll and accept4 never run on a closed
    // descriptor.
    ~SelfSignedTlsServer()
    {
        m_stop = true;
        m_thread.join();
        close(m_listener);
    }

    bool Ready() const { return m_key && m_cert && m_context && m_port != 0; }
    int Port() const { return m_port; }
    int Connections() const { return m_connections; }
    int Handshakes() const { return m_handshakes; }

private:
    void Run()
    {
        while (!m_stop) {
            // The 20 ms timeout lets an idle loop notice m_stop soon, which bounds the join in the
            // destructor.
            pollfd p{m_listener, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            // Counted before the handshake, so a client that refuses the certificate still shows
            // up as a connection.
            ++m_connections;
            timeval limit{5, 0};  // a handshake that hangs must not hold the test
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            std::unique_ptr<SSL, SslFree> ssl(SSL_new(m_context.get()));
            SSL_set_fd(ssl.get(), fd);
            if (SSL_accept(ssl.get()) == 1) {
                ++m_handshakes;
                char request[4096];
                SSL_read(ssl.get(), request, sizeof request);
                const std::string reply = "HTTP/1.0 200 OK\r\n\r\n1.0.6#http://get.example/#";
                SSL_write(ssl.get(), reply.data(), static_cast<int>(reply.size()));
                SSL_shutdown(ssl.get());
            }
            // The SSL object goes first, while its descriptor is still open.
            ssl.reset();
            close(fd);
        }
    }

    std::unique_ptr<EVP_PKEY, SslFree> m_key;
    std::unique_ptr<X509, SslFree> m_cert;
    std::unique_ptr<SSL_CTX, SslFree> m_context;
    int m_listener = -1;
    int m_port = 0;
    // Atomic because the test thread and the server thread share these three.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_handshakes{0};
    std::thread m_thread;
};

TEST(FetchHttps, UntrustedCertificateFails)
{
    SelfSignedTlsServer server;
    ASSERT_TRUE(server.Ready());
    std::string text;
    EXPECT_EQ(FetchHttpText("https://127.0.0.1:" + std::to_string(server.Port()) + "/curver.txt", &text),
              FetchResult::Failed);
    EXPECT_EQ(text, "");
    // One connection shows that the fetch reached the server, so the failure isn't merely an
    // unreachable port; no handshake shows that it stopped at the certificate.
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(server.Handshakes(), 0);
}

}  // namespace
