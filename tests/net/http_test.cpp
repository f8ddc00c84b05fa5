// HTTP requests against a loopback server started by the test: results as
// text, file and buffer with their event maps, methods, bodies and headers,
// failures (404, refused, timeout, redirect to another scheme), URL checks
// and request ids.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/net/http/http_request.h"
#include "engine/stdlib/ds/ds_map.h"
#include "platform/net/http_transfer.h"
#include "platform/net/net_socket.h"
#include "tests/net/net_fixture.h"
#include "tests/support/http_test_server.h"

namespace {

class HttpTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        m_server.SetPage("/hello", 200, "hello world", "X-Test: yes\r\nX-Test: second\r\n");
    }
    // The timeouts are shared by all transfers, and one test shortens them. Setting them here
    // restores them even when that test stops at a failed assertion.
    void TearDown() override {
        HttpTransfer_SetTimeouts(30000, 120000);
        NetTest::TearDown();
    }
    // Frames until the final event of that request; its map.
    NetEvent Final(double id) {
        // A status of 1 marks progress, so those events are passed over. The search covers all
        // events collected so far, so requests may be awaited in a different order from the one
        // they finish in. If the wait runs out, the expectation fails and an empty event is
        // returned.
        NetEvent found;
        EXPECT_TRUE(RunUntil([&] {
            for (const NetEvent& e : m_events) {
                if (e.subtype == kHttpEventSubtype && e.Num("id") == id && e.Num("status") != 1) {
                    found = e;
                    return true;
                }
            }
            return false;
        })) << "request " << id;
        return found;
    }
    double HttpGet(const std::string& path) { return Num(CallBuiltinByName("http_get", {m_server.Url(path).c_str()})); }

    CHttpTestServer m_server;
};

TEST_F(HttpTest, GetGivesTheBodyStatusAndHeaders) {
    const double id = HttpGet("/hello");
    // A request that never started has the id -1 and would get no final event, so the test stops
    // here instead of waiting for one.
    ASSERT_GE(id, 0);
    const NetEvent e = Final(id);
    EXPECT_EQ(e.Text("url"), m_server.Url("/hello"));
    EXPECT_EQ(e.Text("result"), "hello world");
    EXPECT_EQ(e.Num("http_status"), 200);
    EXPECT_EQ(e.Num("status"), 0);
    EXPECT_EQ(e.headers.at("X-Test"), "yes") << "the first value of a repeated name stays";
    EXPECT_EQ(e.headers.at("Content-Length"), "11");
    // The status line comes ahead of the headers and must not be stored as one of them.
    EXPECT_EQ(e.headers.count("HTTP/1.1 200 Status"), 0u);
    EXPECT_TRUE(e.headerMapGone);
    EXPECT_FALSE(e.Has("contentLength"));
}

TEST_F(HttpTest, OutcomesOfFailingAndRedirectedRequests) {
    m_server.SetPage("/empty", 204, "");
    // Binding to port 0 lets the system pick a free port. Its number is read before the socket
    // closes, after which nothing listens there and a connection is refused.
    const int fd = NetSock_Create(true);
    NetSock_Bind(fd, 0);
    const std::string refused = "http://127.0.0.1:" + std::to_string(NetSock_LocalPort(fd)) + "/x";
    NetSock_Close(fd);
    struct Case {
        std::string url;
        double httpStatus;
        double status;
        const char* result;
    };
    // A 404 still counts as a completed request with its body as the result, while an empty 204
    // reports -1. The refused connection shows http_status 200 although no reply came, so status
    // is the field that tells failure.
    const Case cases[] = {
        {m_server.Url("/missing"), 404, 0, "not here"},
        {m_server.Url("/redirect"), 200, 0, "hello world"},
        {m_server.Url("/redirect-ftp"), 302, -1, ""},
        {m_server.Url("/empty"), 204, -1, ""},
        {refused, 200, -1, ""},
    };
    for (const Case& c : cases) {
        const double id = Num(CallBuiltinByName("http_get", {c.url.c_str()}));
        const NetEvent e = Final(id);
        EXPECT_EQ(e.Num("http_status"), c.httpStatus) << c.url;
        EXPECT_EQ(e.Num("status"), c.status) << c.url;
        EXPECT_EQ(e.Text("result"), c.result) << c.url;
    }
}

TEST_F(HttpTest, ProgressMapsWhileTheBodyArrives) {
    const std::string body(20000, 'd');
    m_server.SetDripPage("/drip", body, 5000);  // the headers and part of the body
    const double id = HttpGet("/drip");
    ASSERT_TRUE(RunUntil([&] {
        for (const NetEvent& e : m_events) {
            if (e.subtype == kHttpEventSubtype && e.Num("status") == 1) return true;
        }
        return false;
    }));
    // The server holds back the rest of the body until ReleaseDrip, so the final event cannot have
    // arrived and the last event is still a progress one.
    const NetEvent progress = m_events.back();
    EXPECT_EQ(progress.Num("id"), id);
    EXPECT_EQ(progress.Text("url"), m_server.Url("/drip"));
    EXPECT_EQ(progress.Num("contentLength"), 20000);
    EXPECT_GT(progress.Num("sizeDownloaded"), 0);
    EXPECT_LT(progress.Num("sizeDownloaded"), 20000);
    m_server.ReleaseDrip();
    const NetEvent e = Final(id);
    EXPECT_EQ(e.Text("result"), body);
}

TEST_F(HttpTest, AtMostEightRequestsRunAtOnce) {
    for (int i = 0; i < 10; ++i) HttpGet("/slow");
    // The slow page keeps its requests open, so the first eight hold every running place. That a
    // ninth does not start can only be watched for a while: the loop gives it 50 frames and stops
    // early if it appears. Busy counts waiting requests as well, 8 + 2 = 10.
    ASSERT_TRUE(RunUntil([&] { return m_server.Accepted() == 8; }));
    // The two waiting ones start only when a running one ends.
    for (int i = 0; i < 50 && m_server.Accepted() == 8; ++i) Frame();
    EXPECT_EQ(m_server.Accepted(), 8);
    EXPECT_EQ(HttpTransfer_Busy(), 10u);
}

TEST_F(HttpTest, ATimedOutRequestFails) {
    HttpTransfer_SetTimeouts(2000, 300);
    const NetEvent e = Final(HttpGet("/slow"));
    EXPECT_EQ(e.Num("status"), -1);
    // The reason for the failure goes to the debug output; the event only carries the -1.
    EXPECT_NE(DebugText().find("Timeout was reached"), std::string::npos) << DebugText();
}

TEST_F(HttpTest, PostStringSendsAFormBody) {
    const double id = Num(CallBuiltinByName("http_post_string", {m_server.Url("/echo").c_str(), "a=1&b=two"}));
    // The echo page answers with the method, the request headers, a blank line and the body, so
    // the start and the end of the text show what was sent.
    const std::string echo = Final(id).Text("result");
    EXPECT_EQ(echo.substr(0, 5), "POST\n");
    EXPECT_NE(echo.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(echo.substr(echo.size() - 9), "a=1&b=two");
}

TEST_F(HttpTest, RequestHeadersComeFromAMapAndContentLengthBoundsTheBody) {
    struct Case {
        const char* name;
        const char* value;
        std::string line;
        size_t bodyBytes;
    };
    // The body is 100 bytes. A smaller length cuts it to 10, while 500 is lowered to the 100 that
    // exist, since a server promised 500 would wait for bytes that never come. The spelling of the
    // name is kept.
    const Case cases[] = {
        {"content-length", "10", "content-length: 10", 10},
        {"Content-Length", "500", "Content-Length: 100", 100},
    };
    for (const Case& c : cases) {
        const int32_t headers = DsMap_Create();
        DsMap_AddString(headers, c.name, c.value);
        DsMap_AddString(headers, "X-Custom", "custom value");
        const int32_t body = BufferOf(std::string(100, 'b'));
        const double id = Num(CallBuiltinByName("http_request", {m_server.Url("/echo").c_str(), "PUT", headers, body}));
        const std::string echo = Final(id).Text("result");
        EXPECT_EQ(echo.substr(0, 4), "PUT\n");
        EXPECT_NE(echo.find(c.line + "\r\n"), std::string::npos) << echo;
        EXPECT_NE(echo.find("X-Custom: custom value"), std::string::npos);
        EXPECT_EQ(echo.substr(echo.find("\n\n") + 2), std::string(c.bodyBytes, 'b'));
        DsMap_DestroyByIndex(headers);
    }
}

// Requests one after another (the workers keep their transfer handles): each
// carries nothing of the one before, its method, headers or body.
TEST_F(HttpTest, EachRequestStartsFromNothingOfTheOneBefore) {
    const int32_t headers = DsMap_Create();
    DsMap_AddString(headers, "X-Custom", "custom value");
    const double put =
        Num(CallBuiltinByName("http_request", {m_server.Url("/echo").c_str(), "PUT", headers, BufferOf("put body")}));
    const std::string putEcho = Final(put).Text("result");
    EXPECT_EQ(putEcho.substr(0, 4), "PUT\n");
    EXPECT_NE(putEcho.find("X-Custom: custom value"), std::string::npos);
    // The map serves both requests and is destroyed only after the second has ended. A HEAD reply
    // has no body, so a handle that kept this setting would give the later GETs an empty result.
    const double head = Num(CallBuiltinByName("http_request", {m_server.Url("/hello").c_str(), "HEAD", headers, ""}));
    EXPECT_EQ(Final(head).Text("result"), "");
    DsMap_DestroyByIndex(headers);
    // Several rounds give a reused handle more chances to serve a GET. The echo shows a leftover
    // method, header or body, and the hello page shows a reply body that was wrongly skipped.
    for (int i = 0; i < 3; ++i) {
        const std::string echo = Final(HttpGet("/echo")).Text("result");
        EXPECT_EQ(echo.substr(0, 4), "GET\n") << echo;
        EXPECT_EQ(echo.find("X-Custom"), std::string::npos) << echo;
        EXPECT_EQ(echo.substr(echo.find("\n\n") + 2), "") << echo;
        EXPECT_EQ(Final(HttpGet("/hello")).Text("result"), "hello world");
    }
}

TEST_F(HttpTest, AnEmptyBufferReceivesTheReply) {
    struct Case {
        int32_t kind;
        int32_t size;
        double position;
    };
    // The growing buffer starts at 4 bytes and ends with all 11, while the fixed one keeps the
    // first 5. The result tells how many bytes the buffer received; contentLength and
    // sizeDownloaded stay 11 in both cases.
    for (const Case c : {Case{BUFFER_GROW, 4, 11}, Case{BUFFER_FIXED, 5, 5}}) {
        const int32_t buffer = Buffer_Create(c.size, c.kind, 1);
        const double id = Num(CallBuiltinByName("http_request", {m_server.Url("/hello").c_str(), "GET", -1, buffer}));
        const NetEvent e = Final(id);
        EXPECT_EQ(e.Num("result"), c.position);
        EXPECT_EQ(e.Num("contentLength"), 11);
        EXPECT_EQ(e.Num("sizeDownloaded"), 11);
        IBuffer* b = Buffer_Get(buffer);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(b->m_data), static_cast<size_t>(c.position)),
                  std::string("hello world").substr(0, static_cast<size_t>(c.position)));
        // Once the final event is out, the request must have let go of the buffer.
        EXPECT_EQ(b->m_refCount, 0);
    }
}

TEST_F(HttpTest, GetFileWritesIntoTheSaveAreaOnly) {
    const double id = Num(CallBuiltinByName("http_get_file", {m_server.Url("/hello").c_str(), "downloads/page.txt"}));
    const NetEvent e = Final(id);
    EXPECT_EQ(e.Num("status"), 0);
    EXPECT_EQ(e.Text("result"), "downloads/page.txt");
    EXPECT_EQ(Get(m_save / "downloads/page.txt"), "hello world");
    // A path that climbs out of the save area and an absolute path are both refused at the call,
    // with -1 instead of an id.
    for (const char* name : {"../escape.txt", "/tmp/vantor_http_escape.txt"}) {
        EXPECT_EQ(Num(CallBuiltinByName("http_get_file", {m_server.Url("/hello").c_str(), name})), -1) << name;
    }
}

TEST_F(HttpTest, BadUrlsStartNothingAndIdsAreNeverReusedWhilePending) {
    for (const char* url : {"ftp://127.0.0.1/file", "HTTP://127.0.0.1/", "", "127.0.0.1/hello"}) {
        EXPECT_EQ(Num(CallBuiltinByName("http_get", {url})), -1) << url;
    }
    const double first = HttpGet("/slow");
    const double second = HttpGet("/hello");
    const double third = HttpGet("/hello");
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);
    Final(third);
    Final(second);
    for (int i = 0; i < 3; ++i) Frame();
    // The slow request is still pending although the two later ones have ended, so numbering must
    // go on past the third id and not start again from a freed one.
    EXPECT_GT(HttpGet("/hello"), third);
}

}  // namespace
