// Networking: 100,000 framed 64-byte packets over loopback TCP from a client
// socket to a server and back through the engine's sockets and events,
// against a plain POSIX echo of the same bytes; and 1,000 HTTP requests to a
// loopback server eight at a time through the engine's requests, against
// libcurl's multi interface used directly. Each row checks its traffic
// first: packets come back as sent, requests end with the page.
#include <benchmark/benchmark.h>

#include "bench/bench_size.h"
#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/file/async_request.h"
#include "engine/file/buffer.h"
#include "engine/file/file_state.h"
#include "engine/io/buffer/buffer_builtins.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/net/http/http_request.h"
#include "engine/net/net_state.h"
#include "engine/net/packet_framing.h"
#include "engine/net/server.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "platform/net/http_transfer.h"
#include "platform/net/net_socket.h"
#include "tests/support/http_test_server.h"

namespace {

const int kPackets = int(Bench_Size(100000, 1000));
constexpr int kBatch = 100;
constexpr size_t kPayload = 64;

bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

// The payload of packet i: its bytes tell packets apart.
std::vector<uint8_t> Payload(int i) {
    std::vector<uint8_t> bytes(kPayload);
    for (size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<uint8_t>(i * 13 + b);
    return bytes;
}

void BM_NetFramedEchoEngine(benchmark::State& state) {
    Network_RegisterBuiltins();
    auto* server = new CServer(false);
    const int32_t serverId = Socket_AllocSlot();
    Socket_Slot(serverId)->server = server;
    server->id = serverId;
    server->Start(kSocketTcp, 0, 4);
    server->SetId(serverId);
    const int32_t port = NetSock_LocalPort(server->listener->fd);
    const int32_t clientId = Socket_AllocSlot();
    auto* client = new CSocket(kSocketTcp);
    client->id = clientId;
    client->hasReceiveBuffer = true;
    client->receive.resize(65536);
    Socket_Slot(clientId)->socket = client;
    client->ConnectWrap("127.0.0.1", port, true);
    CSocket* connection = nullptr;
    while (connection == nullptr) {
        Network_Poll();
        Async_Dispatch([&](int32_t, const AsyncEventMap& map) {
            const AsyncEventEntry* socket = AsyncEventMap_Find(map, "socket");
            if (socket != nullptr && AsyncEventMap_Find(map, "type")->real == 1) {
                connection = Socket_Get(static_cast<int32_t>(socket->real));
            }
        });
    }
    // One batch of distinct packets first: each comes back whole, in order.
    {
        for (int i = 0; i < kBatch; ++i) {
            const std::vector<uint8_t> bytes = Payload(i);
            client->SendPacket(bytes.data(), bytes.size());
        }
        int back = 0;
        bool right = true;
        while (back < kBatch && right) {
            Network_Poll();
            Async_Dispatch([&](int32_t, const AsyncEventMap& map) {
                const int32_t id = static_cast<int32_t>(AsyncEventMap_Find(map, "id")->real);
                const IBuffer* buffer = Buffer_Get(static_cast<int32_t>(AsyncEventMap_Find(map, "buffer")->real));
                const std::vector<uint8_t> got(buffer->m_data, buffer->m_data + buffer->m_usedSize);
                if (id == connection->id) {
                    connection->SendPacket(got.data(), got.size());
                } else if (id == clientId) {
                    right = right && got == Payload(back);
                    ++back;
                }
            });
        }
        if (!Check(state, right, "a packet echoed is not the one sent")) {
            Net_ResetState();
            File_ResetState();
            Buffer_FreeAll();
            return;
        }
    }
    const std::vector<uint8_t> payload(kPayload, 0x5A);
    for (auto _ : state) {
        int echoed = 0;
        for (int sent = 0; sent < kPackets; sent += kBatch) {
            for (int i = 0; i < kBatch; ++i) client->SendPacket(payload.data(), payload.size());
            int back = 0;
            while (back < kBatch) {
                Network_Poll();
                Async_Dispatch([&](int32_t, const AsyncEventMap& map) {
                    const int32_t id = static_cast<int32_t>(AsyncEventMap_Find(map, "id")->real);
                    const IBuffer* buffer = Buffer_Get(static_cast<int32_t>(AsyncEventMap_Find(map, "buffer")->real));
                    if (id == connection->id) {
                        connection->SendPacket(buffer->m_data, static_cast<size_t>(buffer->m_usedSize));
                    } else if (id == clientId) {
                        ++back;
                    }
                });
            }
            echoed += back;
        }
        benchmark::DoNotOptimize(echoed);
    }
    Net_ResetState();
    File_ResetState();
    Buffer_FreeAll();
}
BENCHMARK(BM_NetFramedEchoEngine)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same traffic with plain sockets: write the framed packets, read them on
// the server end and write them back, read them at the client. Packets from
// one read are sent back in one write or one write each (the engine's echo
// sends each packet as a script would).
void BM_NetFramedEchoPosix(benchmark::State& state) {
    const int listener = NetSock_Create(true);
    NetSock_Bind(listener, 0);
    NetSock_Listen(listener, 2);
    const int client = NetSock_Create(true);
    NetAddress to;
    NetAddr_Resolve("127.0.0.1", &to);
    to.port = NetSock_LocalPort(listener);
    NetSock_StartConnect(client, to);
    NetSock_WaitReadable(listener, 2000);
    const int server = NetSock_Accept(listener, nullptr);
    NetSock_WaitConnect(client, 2000);
    std::vector<uint8_t> packet;
    const std::vector<uint8_t> payload(kPayload, 0x5A);
    Packet_Frame(&packet, payload.data(), payload.size());
    std::vector<uint8_t> scratch(1 << 16);
    const bool perPacket = state.range(0) != 0;
    // Moves `bytes` from one socket to another (or drops them): back in the
    // chunks they were read in, or one send per packet as the engine does.
    auto pump = [&](int from, int to, size_t bytes) {
        size_t moved = 0;
        while (moved < bytes) {
            NetSock_WaitReadable(from, 1000);
            const int64_t n = NetSock_Recv(from, scratch.data(), std::min(scratch.size(), bytes - moved));
            if (n <= 0) continue;
            if (to >= 0) {
                const int64_t step = perPacket ? static_cast<int64_t>(packet.size()) : n;
                for (int64_t done = 0; done < n;) {
                    const int64_t w =
                        NetSock_Send(to, scratch.data() + done, static_cast<size_t>(std::min(step, n - done)));
                    if (w > 0) done += w;
                }
            }
            moved += static_cast<size_t>(n);
        }
    };
    // One batch of distinct packets first: the bytes the client reads back are
    // the bytes it sent.
    {
        std::vector<uint8_t> sent, framed;
        for (int i = 0; i < kBatch; ++i) {
            const std::vector<uint8_t> bytes = Payload(i);
            Packet_Frame(&framed, bytes.data(), bytes.size());
            NetSock_Send(client, framed.data(), framed.size());
            sent.insert(sent.end(), framed.begin(), framed.end());
        }
        pump(server, server, sent.size());
        std::vector<uint8_t> back;
        while (back.size() < sent.size()) {
            NetSock_WaitReadable(client, 1000);
            const int64_t n = NetSock_Recv(client, scratch.data(), std::min(scratch.size(), sent.size() - back.size()));
            if (n > 0) back.insert(back.end(), scratch.data(), scratch.data() + n);
        }
        if (!Check(state, back == sent, "the bytes echoed are not the bytes sent")) {
            NetSock_Close(client);
            NetSock_Close(server);
            NetSock_Close(listener);
            return;
        }
    }
    for (auto _ : state) {
        for (int sent = 0; sent < kPackets; sent += kBatch) {
            for (int i = 0; i < kBatch; ++i) NetSock_Send(client, packet.data(), packet.size());
            pump(server, server, packet.size() * kBatch);
            pump(client, -1, packet.size() * kBatch);
        }
    }
    NetSock_Close(client);
    NetSock_Close(server);
    NetSock_Close(listener);
}
// Argument 0: echoed in the chunks read; 1: one send per packet.
BENCHMARK(BM_NetFramedEchoPosix)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

const int kRequests = int(Bench_Size(1000, 20));

const std::string kPage(512, 'p');

void BM_HttpRequestsEngine(benchmark::State& state) {
    CHttpTestServer server;
    server.SetPage("/page", 200, kPage);
    const std::string url = server.Url("/page");
    // Eight requests first, at once: each ends with the page, status 200.
    {
        for (int i = 0; i < 8; ++i) {
            HttpRequestDesc desc;
            desc.url = url;
            Http_Start(desc);
        }
        int done = 0;
        bool right = true;
        while (done < 8) {
            Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
                if (subtype != kHttpEventSubtype || AsyncEventMap_Find(map, "status")->real == 1) return;
                right = right && AsyncEventMap_Find(map, "status")->real == 0 &&
                        AsyncEventMap_Find(map, "http_status")->real == 200 &&
                        AsyncEventMap_Find(map, "result")->text == kPage;
                ++done;
            });
        }
        if (!Check(state, right, "a request did not end with the page")) {
            Net_ResetState();
            File_ResetState();
            return;
        }
    }
    for (auto _ : state) {
        int done = 0, started = 0;
        // Eight in flight at a time, as the workers run them. A dispatch that
        // delivers nothing gives the processor up before the next, as the
        // curl row waits in curl_multi_poll (a game dispatches once a frame):
        // spinning on it would take a core from the workers and the server.
        while (done < kRequests) {
            while (started < kRequests && started - done < 8) {
                HttpRequestDesc desc;
                desc.url = url;
                Http_Start(desc);
                ++started;
            }
            const int32_t delivered = Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
                if (subtype == kHttpEventSubtype && AsyncEventMap_Find(map, "status")->real != 1) ++done;
            });
            if (delivered == 0) std::this_thread::yield();
        }
    }
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(kRequests), benchmark::Counter::kIsRate);
    Net_ResetState();
    File_ResetState();
}
BENCHMARK(BM_HttpRequestsEngine)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }
size_t Keep(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_HttpRequestsCurlMulti(benchmark::State& state) {
    CHttpTestServer server;
    server.SetPage("/page", 200, kPage);
    const std::string url = server.Url("/page");
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // One request first: it ends with the page, status 200.
    {
        CURL* easy = curl_easy_init();
        std::string body;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Keep);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        long code = 0;
        const bool performed = curl_easy_perform(easy) == CURLE_OK;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        curl_easy_cleanup(easy);
        if (!Check(state, performed && code == 200 && body == kPage, "the request did not end with the page")) return;
    }
    for (auto _ : state) {
        CURLM* multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 8L);
        int started = 0, done = 0, running = 0;
        auto add = [&] {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
            curl_multi_add_handle(multi, easy);
            ++started;
        };
        while (started < 8) add();
        while (done < kRequests) {
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                curl_multi_remove_handle(multi, msg->easy_handle);
                curl_easy_cleanup(msg->easy_handle);
                ++done;
                if (started < kRequests) add();
            }
            if (done < kRequests) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        curl_multi_cleanup(multi);
    }
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(kRequests), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HttpRequestsCurlMulti)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
