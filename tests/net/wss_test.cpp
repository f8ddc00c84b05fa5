// Secure WebSocket clients against a TLS server played by the test (a fresh
// self-signed certificate for "localhost", trusted for the test): the
// upgrade and messages both ways over TLS, and a server that speaks no TLS.
#include <pthread.h>
#include <signal.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

#include "engine/net/net_state.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "engine/net/websocket_frame.h"
#include "platform/net/net_socket.h"
#include "platform/net/tls_client.h"
#include "tests/net/net_fixture.h"
#include "tests/support/http_test_server.h"

namespace {

// A key and a self-signed certificate for "localhost".
struct TestCertificate {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    TestCertificate() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, the version that allows the
        // extension added below.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from one hour before now to one hour after, so a small clock difference does not
        // make the certificate "not yet valid".
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        // Clients match the host name against this list of alternative names, so "localhost" has
        // to appear here as well as in the common name.
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "DNS:localhost");
        X509_add_ext(certificate, san, -1);
        // X509_add_ext stores a copy, so the extension made here is still ours to free.
        X509_EXTENSION_free(san);
        // Signing comes last because the signature covers all the fields set above; a later change
        // would invalidate it.
        X509_sign(certificate, key, EVP_sha256());
    }
    ~TestCertificate() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    std::string Pem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, certificate);
        char* data = nullptr;
        // `data` points into memory owned by the BIO, so the text has to be copied before
        // BIO_free.
        const long size = BIO_get_mem_data(bio, &data);
        std::string pem(data, static_cast<size_t>(size));
        BIO_free(bio);
        return pem;
    }
};

// The certificate is made once per process: the trust store keeps what a
// test trusted, and a later certificate of the same name would be checked
// against the first.
const TestCertificate& Certificate() {
    static const TestCertificate certificate;
    return certificate;
}

// One TLS WebSocket connection: answers the upgrade, sends a greeting
// message, then echoes every message it receives.
class CWssTestServer {
public:
    // Listening starts and the port is read before the thread is launched, so Port() is right as
    // soon as the constructor returns, and a client that connects early waits in the listen queue.
    // The context takes its own references to the certificate and key.
    explicit CWssTestServer(const TestCertificate& cert) {
        m_context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_context, cert.certificate);
        SSL_CTX_use_PrivateKey(m_context, cert.key);
        m_listener = NetSock_Create(true);
        NetSock_Bind(m_listener, 0);
        NetSock_Listen(m_listener, 2);
        m_port = NetSock_LocalPort(m_listener);
        m_thread = std::thread([this] { Run(); });
    }
    ~CWssTestServer() {
        // The thread uses the listener and the context, so it has to be stopped and joined before
        // either is released. Its waits are short, which lets it notice the flag soon.
        m_stop = true;
        m_thread.join();
        NetSock_Close(m_listener);
        SSL_CTX_free(m_context);
    }
    int32_t Port() const { return m_port; }

private:
    void Run() {
        // A write to a client that has gone fails with EPIPE in this thread
        // instead of ending the test program.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        // Waiting in short steps instead of blocking in accept lets the destructor end the thread
        // even if no client ever connects.
        while (!m_stop && !NetSock_WaitReadable(m_listener, 20)) {
        }
        if (m_stop) return;
        const int fd = NetSock_Accept(m_listener, nullptr);
        // With a blocking socket one SSL_accept call carries out the whole handshake, and the
        // timeouts keep a silent client from holding the thread for good.
        NetSock_SetBlocking(fd, true);
        NetSock_SetTimeouts(fd, 5000, 5000);
        SSL* ssl = SSL_new(m_context);
        SSL_set_fd(ssl, fd);
        const bool accepted = SSL_accept(ssl) == 1;
        // Short reads from here on, so that the loop sees the stop request.
        NetSock_SetTimeouts(fd, 50, 5000);
        if (accepted) Serve(ssl);
        // SSL_set_fd leaves the descriptor with the caller, so SSL_free does not close it and it
        // is closed separately.
        SSL_free(ssl);
        NetSock_Close(fd);
    }
    void Serve(SSL* ssl) {
        std::string request;
        char chunk[4096];
        CWsDecoder decoder;
        bool upgraded = false;
        while (!m_stop) {
            const int n = SSL_read(ssl, chunk, sizeof chunk);
            if (n <= 0) {
                // A read that timed out is no failure: the loop goes round to look at m_stop. The
                // error queue is cleared because leftover entries would mislead the next
                // SSL_get_error. Any other result ends the connection.
                if (SSL_get_error(ssl, n) == SSL_ERROR_WANT_READ || errno == EAGAIN) {
                    ERR_clear_error();
                    continue;
                }
                return;
            }
            if (!upgraded) {
                // The request may arrive in pieces, so it is collected until the blank line that
                // ends the headers.
                request.append(chunk, static_cast<size_t>(n));
                const size_t end = request.find("\r\n\r\n");
                if (end == std::string::npos) continue;
                // 19 is the length of "Sec-WebSocket-Key: ", so `at` is where the key itself
                // begins.
                const size_t at = request.find("Sec-WebSocket-Key: ") + 19;
                const std::string key = request.substr(at, request.find("\r\n", at) - at);
                std::string answer = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                     "Sec-WebSocket-Accept: " + Ws_AcceptValue(key) + "\r\n\r\n";
                std::vector<uint8_t> frame;
                Ws_BuildFrame(&frame, "hello over tls", 14, false, false, 0);
                // The greeting goes out in the same write as the upgrade answer, so the client can
                // find a frame directly behind the HTTP headers and must not lose it.
                answer.append(frame.begin(), frame.end());
                SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
                upgraded = true;
                continue;
            }
            decoder.Append(reinterpret_cast<uint8_t*>(chunk), static_cast<size_t>(n));
            // One read can complete several messages or none, so the decoder is drained until it
            // has no whole message left. The echo keeps the text or binary kind.
            for (WsEvent e = decoder.Next(); e.kind == WsEventKind::Message; e = decoder.Next()) {
                std::vector<uint8_t> frame;
                Ws_BuildFrame(&frame, e.data, e.size, e.text, false, 0);
                SSL_write(ssl, frame.data(), static_cast<int>(frame.size()));
            }
        }
    }

    SSL_CTX* m_context = nullptr;
    int m_listener = -1;
    int32_t m_port = 0;
    // Written by the destroying thread and read by the server thread, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class WssTest : public NetTest {
protected:
    std::vector<NetEvent> DataFor(int32_t id) const {
        std::vector<NetEvent> out;
        for (const NetEvent& e : OfType(3)) {
            if (e.Num("id") == id) out.push_back(e);
        }
        return out;
    }
};

TEST_F(WssTest, SecureClientExchangesMessagesOverTls) {
    const TestCertificate& cert = Certificate();
    // The certificate is self-signed, so it has to be trusted before the client connects or its
    // check would fail.
    ASSERT_TRUE(Tls_TrustCertificate(cert.Pem()));
    CWssTestServer server(cert);
    const int32_t client = static_cast<int32_t>(Num(CallBuiltinByName("network_create_socket", {kSocketWss})));
    const std::string url = "wss://localhost:" + std::to_string(server.Port()) + "/";
    ASSERT_EQ(Num(CallBuiltinByName("network_connect_raw", {client, url.c_str(), 0})), 0) << DebugText();
    ASSERT_TRUE(RunUntil([&] { return DataFor(client).size() == 1; }));
    EXPECT_EQ(DataFor(client)[0].bytes, "hello over tls");
    // The greeting was built with the text flag off, so it arrives as binary, type 1.
    EXPECT_EQ(DataFor(client)[0].Num("message_type"), 1);
    // Sent as text (2), so the echo must come back as type 2, which shows that the kind survives
    // both directions.
    EXPECT_EQ(Num(CallBuiltinByName("network_send_raw", {client, BufferOf("echo me"), 7, 2})), 7);
    ASSERT_TRUE(RunUntil([&] { return DataFor(client).size() == 2; }));
    EXPECT_EQ(DataFor(client)[1].bytes, "echo me");
    EXPECT_EQ(DataFor(client)[1].Num("message_type"), 2);
}

TEST_F(WssTest, ServerWithoutTlsFailsTheConnect) {
    CHttpTestServer plain;
    const int32_t blocking = static_cast<int32_t>(Num(CallBuiltinByName("network_create_socket", {kSocketWss})));
    // The peer accepts TCP but does not answer the TLS handshake, so a short limit keeps the
    // blocking connect from holding up the test.
    Net_State().settings.connectTimeoutMs = 300;
    const std::string url = "localhost:" + std::to_string(plain.Port());  // secure by default on this kind
    EXPECT_EQ(Num(CallBuiltinByName("network_connect_raw", {blocking, url.c_str(), 0})), -1);
    EXPECT_NE(DebugText().find("TLS connection to localhost failed"), std::string::npos) << DebugText();
    // The same failure seen asynchronously: instead of a return value of -1 it comes as a type 4
    // event with "succeeded" at 0.
    const int32_t async = static_cast<int32_t>(Num(CallBuiltinByName("network_create_socket", {kSocketWss})));
    CallBuiltinByName("network_connect_raw_async", {async, url.c_str(), 0});
    ASSERT_TRUE(WaitForType(4));
    EXPECT_EQ(OfType(4)[0].Num("succeeded"), 0);
}

}  // namespace
