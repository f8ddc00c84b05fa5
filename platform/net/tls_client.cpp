// OpenSSL client connections.
#include "platform/net/tls_client.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <sys/socket.h>

#include <cerrno>
#include <cstdint>
#include <mutex>

#include "platform/net/net_socket.h"

// Runs TLS client connections over descriptors that stay the caller's to close. One SSL_CTX, made
// on first use under g_lock, holds the trust store and settings that each connection's SSL is made
// from. Bytes travel through a small custom BIO, whose would-block results surface as 0 from the
// handshake and kNetWouldBlock from reads and writes, telling the caller to try again. A
// connection is created, its handshake stepped until it returns 1, used, then destroyed. Failure
// reasons go to a per-thread text.
class CTlsClient {
public:
    SSL* ssl = nullptr;
};

namespace {

std::mutex g_lock;
SSL_CTX* g_context = nullptr;
// Set on failure and not cleared by success, so it has meaning only right after a failed call and
// on the same thread.
thread_local std::string t_error;

SSL_CTX* Context() {
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_context == nullptr) {
        g_context = SSL_CTX_new(TLS_client_method());
        if (g_context == nullptr) return nullptr;
        SSL_CTX_set_min_proto_version(g_context, TLS1_2_VERSION);
        SSL_CTX_set_verify(g_context, SSL_VERIFY_PEER, nullptr);
        SSL_CTX_set_default_verify_paths(g_context);
    }
    return g_context;
}

// A socket BIO that never raises SIGPIPE: sends carry MSG_NOSIGNAL.
int BioWrite(BIO* bio, const char* data, int size) {
    // A retry flag left from an earlier call would make SSL_get_error report a real failure as
    // would-block.
    BIO_clear_retry_flags(bio);
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
    const ssize_t n = send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) BIO_set_retry_write(bio);
    return static_cast<int>(n);
}

int BioRead(BIO* bio, char* data, int size) {
    BIO_clear_retry_flags(bio);
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
    const ssize_t n = recv(fd, data, static_cast<size_t>(size), 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) BIO_set_retry_read(bio);
    return static_cast<int>(n);
}

// OpenSSL flushes the BIO during a handshake and takes 0 as failure; nothing is buffered here, so
// a flush succeeds at once.
long BioControl(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

int BioCreate(BIO* bio) {
    BIO_set_init(bio, 1);
    return 1;
}

BIO_METHOD* SocketMethod() {
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "vantor socket");
        BIO_meth_set_write(m, BioWrite);
        BIO_meth_set_read(m, BioRead);
        BIO_meth_set_ctrl(m, BioControl);
        BIO_meth_set_create(m, BioCreate);
        return m;
    }();
    return method;
}

void NoteError(const char* what) {
    char text[256] = {};
    // Takes the oldest queued error; the rest are dropped below, because SSL_get_error looks at
    // this thread's queue and leftovers would distort a later result.
    const unsigned long code = ERR_get_error();
    if (code != 0) ERR_error_string_n(code, text, sizeof text);
    t_error = std::string(what) + (code != 0 ? std::string(": ") + text : std::string());
    ERR_clear_error();
}

}  // namespace

CTlsClient* Tls_Create(int fd, const char* host) {
    SSL_CTX* context = Context();
    if (context == nullptr || fd < 0) {
        NoteError("no TLS context");
        return nullptr;
    }
    SSL* ssl = SSL_new(context);
    if (ssl == nullptr) {
        NoteError("SSL_new");
        return nullptr;
    }
    // A write that would block is retried later from the caller's send queue,
    // whose memory may have moved meanwhile.
    SSL_set_mode(ssl, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    BIO* bio = BIO_new(SocketMethod());
    if (bio == nullptr) {
        NoteError("BIO_new");
        SSL_free(ssl);
        return nullptr;
    }
    BIO_set_data(bio, reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
    // Hands the one BIO reference to ssl for both directions; SSL_free then frees the BIO too,
    // while the descriptor stays open.
    SSL_set_bio(ssl, bio, bio);
    // Tells the server which host is wanted; the call after it is what makes verification demand
    // that name.
    SSL_set_tlsext_host_name(ssl, host);
    SSL_set1_host(ssl, host);
    SSL_set_connect_state(ssl);
    auto* tls = new CTlsClient;
    tls->ssl = ssl;
    return tls;
}

void Tls_Destroy(CTlsClient* tls) {
    if (tls == nullptr) return;
    SSL_free(tls->ssl);
    delete tls;
}

int Tls_Handshake(CTlsClient* tls) {
    const int rc = SSL_do_handshake(tls->ssl);
    if (rc == 1) return 1;
    const int error = SSL_get_error(tls->ssl, rc);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return 0;
    const long verify = SSL_get_verify_result(tls->ssl);
    NoteError(verify != X509_V_OK ? X509_verify_cert_error_string(verify) : "TLS handshake failed");
    return -1;
}

int64_t Tls_Write(CTlsClient* tls, const void* data, size_t size) {
    size_t written = 0;
    const int rc = SSL_write_ex(tls->ssl, data, size, &written);
    if (rc == 1) return static_cast<int64_t>(written);
    const int error = SSL_get_error(tls->ssl, rc);
    // The next write must offer the same bytes again, at least as many, though they may lie at
    // another address.
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return kNetWouldBlock;
    NoteError("TLS write");
    return -1;
}

int64_t Tls_Read(CTlsClient* tls, void* data, size_t size) {
    size_t read = 0;
    const int rc = SSL_read_ex(tls->ssl, data, size, &read);
    if (rc == 1) return static_cast<int64_t>(read);
    const int error = SSL_get_error(tls->ssl, rc);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return kNetWouldBlock;
    if (error == SSL_ERROR_ZERO_RETURN) return 0;
    NoteError("TLS read");
    return error == SSL_ERROR_SYSCALL ? 0 : -1;
}

// Such bytes have already left the socket, so polling the descriptor does not show them.
bool Tls_Pending(CTlsClient* tls) { return tls != nullptr && SSL_pending(tls->ssl) > 0; }

std::string Tls_LastError() { return t_error; }

bool Tls_TrustCertificate(const std::string& pem) {
    SSL_CTX* context = Context();
    if (context == nullptr) return false;
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (certificate == nullptr) return false;
    // Taken only now: Context() locks the same non-recursive mutex, and holding it across that
    // call would deadlock.
    std::lock_guard<std::mutex> hold(g_lock);
    const bool ok = X509_STORE_add_cert(SSL_CTX_get_cert_store(context), certificate) == 1;
    X509_free(certificate);
    return ok;
}
