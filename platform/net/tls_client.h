// TLS client connections over an already connected socket (OpenSSL): the
// server's certificate is verified against the system store (plus any
// certificate a test adds) and must name the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CTlsClient;

// A client for the connected descriptor (not owned); null when TLS cannot be set up.
CTlsClient* Tls_Create(int fd, const char* host);
void Tls_Destroy(CTlsClient* tls);
// One step of the handshake: 1 done, 0 in progress, -1 failed.
int Tls_Handshake(CTlsClient* tls);
// Bytes written, kNetWouldBlock or -1.
int64_t Tls_Write(CTlsClient* tls, const void* data, size_t size);
// Bytes read, 0 when the peer closed, kNetWouldBlock or -1.
int64_t Tls_Read(CTlsClient* tls, void* data, size_t size);
// Decrypted bytes waiting inside the TLS layer.
bool Tls_Pending(CTlsClient* tls);
// The reason of the last failure.
std::string Tls_LastError();
// Trusts one more certificate (PEM) for every later connection (tests).
bool Tls_TrustCertificate(const std::string& pem);
