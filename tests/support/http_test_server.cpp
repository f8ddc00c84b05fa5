// The loopback HTTP test server.
#include "tests/support/http_test_server.h"

#include <cstdlib>

#include "platform/net/net_socket.h"

CHttpTestServer::CHttpTestServer() {
    m_listener = NetSock_Create(true);
    // Port 0 lets the system pick a free port, so servers running side by side do not collide; the
    // real number is read back below.
    NetSock_Bind(m_listener, 0);
    NetSock_Listen(m_listener, 64);
    m_port = NetSock_LocalPort(m_listener);
    // Started last, because the loop uses the listener at once.
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

CHttpTestServer::~CHttpTestServer() {
    m_stop = true;
    // The acceptor is joined first, so no connection thread can be added after the list is taken.
    m_acceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Taken out under the lock but joined outside it: the serving threads lock m_lock
        // themselves, and joining them while holding it would deadlock.
        connections.swap(m_connections);
    }
    for (std::thread& t : connections) t.join();
    NetSock_Close(m_listener);
}

std::string CHttpTestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void CHttpTestServer::SetPage(const std::string& path, int status, const std::string& body,
                              const std::string& extraHeaders) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_pages[path] = Page{status, body, extraHeaders};
}

void CHttpTestServer::SetDripPage(const std::string& path, const std::string& body, size_t firstBytes) {
    // SetPage locks m_lock itself and the mutex is not recursive, so this call has to come before
    // the lock below.
    SetPage(path, 200, body);
    std::lock_guard<std::mutex> hold(m_lock);
    // There is one drip path at a time; a later call replaces the earlier one.
    m_dripPath = path;
    m_dripFirst = firstBytes;
}

void CHttpTestServer::AcceptLoop() {
    while (!m_stop) {
        // The wait is limited so that m_stop is looked at again even when nobody connects.
        if (!NetSock_WaitReadable(m_listener, 20)) continue;
        const int fd = NetSock_Accept(m_listener, nullptr);
        if (fd < 0) continue;
        ++m_accepted;
        std::lock_guard<std::mutex> hold(m_lock);
        m_connections.emplace_back([this, fd] { Serve(fd); });
    }
}

void CHttpTestServer::Serve(int fd) {
    std::string request;
    char chunk[65536];
    size_t headEnd = std::string::npos;
    size_t contentLength = 0;
    while (!m_stop) {
        if (!NetSock_WaitReadable(fd, 20)) continue;
        const int64_t n = NetSock_Recv(fd, chunk, sizeof chunk);
        if (n == kNetWouldBlock) continue;
        if (n <= 0) break;
        request.append(chunk, static_cast<size_t>(n));
        if (headEnd == std::string::npos) {
            // Searches all bytes gathered so far, so a blank line split over two receives is still
            // found.
            headEnd = request.find("\r\n\r\n");
            if (headEnd == std::string::npos) continue;
            for (const char* name : {"Content-Length: ", "content-length: "}) {
                const size_t at = request.find(name);
                // 16 is the length of either spelling with its colon and space. A match beyond
                // headEnd lies in the body and is ignored; with no match the length stays 0 and
                // the request ends at the blank line.
                if (at != std::string::npos && at < headEnd) contentLength = std::strtoul(request.c_str() + at + 16, nullptr, 10);
            }
        }
        // With headEnd at 100 and a content length of 5, the request is complete at 109 bytes: the
        // head, the four bytes of the blank line and the body.
        if (request.size() >= headEnd + 4 + contentLength) break;
    }
    if (headEnd != std::string::npos && !m_stop) {
        const std::string head = request.substr(0, headEnd);
        const size_t space = head.find(' ');
        const size_t space2 = head.find(' ', space + 1);
        const std::string method = head.substr(0, space);
        // For "GET /echo HTTP/1.1" the spaces are at 3 and 9, so the path is the 5 characters from
        // index 4.
        const std::string path = head.substr(space + 1, space2 - space - 1);
        const std::string response = Respond(method, path, head, request.substr(headEnd + 4, contentLength));
        // For an ordinary page the pause lies at the end of the response, so the loop finishes
        // before ever waiting for the release.
        size_t pause = response.size();
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (path == m_dripPath) pause = m_dripFirst;
        }
        size_t done = 0;
        while (done < response.size() && !m_stop) {
            if (done >= pause && !m_dripReleased) {
                NetSock_WaitReadable(-1, 5);
                continue;
            }
            // The pause counts from the status line, headers included. With a pause of 10 in a
            // 50-byte response, sends stop at byte 10 until ReleaseDrip, then the other 40 follow.
            const size_t until = done < pause ? pause : response.size();
            const int64_t n = NetSock_Send(fd, response.data() + done, until - done);
            if (n == kNetWouldBlock) {
                NetSock_WaitWritable(fd, 20);
                continue;
            }
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        // Counted once sending has ended, even if the peer closed early or the server stopped
        // midway.
        ++m_served;
    }
    NetSock_Close(fd);
}

std::string CHttpTestServer::Respond(const std::string& method, const std::string& path, const std::string& head,
                                     const std::string& body) {
    // The extra headers are placed directly before Content-Length, so each of their lines must
    // bring its own line ending.
    auto reply = [](int status, const std::string& text, const std::string& headers) {
        return "HTTP/1.1 " + std::to_string(status) + " Status\r\nConnection: close\r\n" + headers +
               "Content-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text;
    };
    {
        // Pages set by the test are looked up first and so override the built-in routes. The lock
        // ends with this block; held through the /slow loop, it would block every other
        // connection.
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_pages.find(path);
        if (it != m_pages.end()) return reply(it->second.status, it->second.body, it->second.headers);
    }
    if (path == "/echo") return reply(200, method + "\n" + head.substr(head.find("\r\n") + 2) + "\n\n" + body, "");
    if (path == "/redirect") return reply(302, "", "Location: /hello\r\n");
    if (path == "/redirect-ftp") return reply(302, "", "Location: ftp://127.0.0.1/file\r\n");
    if (path == "/slow") {
        while (!m_stop) NetSock_WaitReadable(-1, 20);
        return "";
    }
    // The number starts after the 7 characters of the prefix; text that is not a number reads as 0
    // and gives an empty body.
    if (path.compare(0, 7, "/bytes/") == 0) return reply(200, std::string(std::strtoul(path.c_str() + 7, nullptr, 10), 'x'), "");
    return reply(404, "not here", "");
}
