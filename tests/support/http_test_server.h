// A small HTTP/1.1 server on loopback for the HTTP tests and benchmarks:
// one thread accepts, each connection is served on a thread of its own and
// closed after one response.
//
// Routes: pages set by the test (SetPage), and
//   /echo      the method, the request's header lines and its body
//   /redirect  302 to /hello;  /redirect-ftp  302 to an ftp:// address
//   /slow      never answers (until the server stops)
//   /bytes/N   N bytes of 'x'
//   anything else 404.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CHttpTestServer {
public:
    CHttpTestServer();
    ~CHttpTestServer();
    CHttpTestServer(const CHttpTestServer&) = delete;
    CHttpTestServer& operator=(const CHttpTestServer&) = delete;

    int32_t Port() const { return m_port; }
    std::string Url(const std::string& path) const;
    void SetPage(const std::string& path, int status, const std::string& body, const std::string& extraHeaders = "");
    // A page whose response stops after `firstBytes` of the whole reply until
    // ReleaseDrip() (a body arriving in two parts).
    void SetDripPage(const std::string& path, const std::string& body, size_t firstBytes);
    void ReleaseDrip() { m_dripReleased = true; }
    // Requests served so far, and connections accepted so far.
    int32_t Served() const { return m_served.load(); }
    int32_t Accepted() const { return m_accepted.load(); }

private:
    void AcceptLoop();
    void Serve(int fd);
    std::string Respond(const std::string& method, const std::string& path, const std::string& head,
                        const std::string& body);

    struct Page {
        int status;
        std::string body, headers;
    };
    int m_listener = -1;
    int32_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int32_t> m_served{0};
    std::atomic<int32_t> m_accepted{0};
    std::atomic<bool> m_dripReleased{false};
    std::string m_dripPath;
    size_t m_dripFirst = 0;
    std::mutex m_lock;
    std::map<std::string, Page> m_pages;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};
