// The network tests' fixture: builtins, frames and collected events.
#include "tests/net/net_fixture.h"

#include <chrono>
#include <thread>

#include "engine/code/function_table.h"
#include "engine/file/buffer.h"
#include "engine/file/file_state.h"
#include "engine/io/buffer/buffer_builtins.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/io_state.h"
#include "engine/net/http/http_builtins.h"
#include "engine/net/http/http_request.h"
#include "engine/net/net_state.h"
#include "engine/net/reliable_udp.h"
#include "engine/net/server.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/value/convert.h"
#include "platform/net/net_socket.h"

double NetEvent::Num(const char* key) const {
    const AsyncEventEntry* e = AsyncEventMap_Find(map, key);
    return e != nullptr && !e->isText ? e->real : -12345;
}

std::string NetEvent::Text(const char* key) const {
    const AsyncEventEntry* e = AsyncEventMap_Find(map, key);
    return e != nullptr && e->isText ? e->text : "<none>";
}

void NetTest::SetUp() {
    FileAreaTest::SetUp();
    // Emptied before registering, so functions left from an earlier test cannot mix with these.
    Function_FreeTable();
    Buffer_RegisterBuiltins();
    Network_RegisterBuiltins();
    Http_RegisterBuiltins();
    Net_ResetState();
}

void NetTest::TearDown() {
    Net_ResetState();
    File_ResetState();
    Io_ResetState();
    Function_FreeTable();
    FileAreaTest::TearDown();
}

void NetTest::Frame() {
    Network_Poll();
    Async_Dispatch([this](int32_t subtype, const AsyncEventMap& map) {
        NetEvent event;
        event.subtype = subtype;
        event.map = map;
        const AsyncEventEntry* buffer = AsyncEventMap_Find(map, "buffer");
        if (subtype == kNetworkEventSubtype && buffer != nullptr) {
            // The event carries only a buffer index, so the bytes are copied here, during
            // delivery.
            IBuffer* b = Buffer_Get(static_cast<int32_t>(buffer->real));
            // Copies the used size, not the allocated size, so unused space never shows up in
            // bytes.
            if (b != nullptr) event.bytes.assign(reinterpret_cast<const char*>(b->m_data), b->m_usedSize);
        }
        const AsyncEventEntry* headers = AsyncEventMap_Find(map, "response_headers");
        if (headers != nullptr) {
            const int32_t index = static_cast<int32_t>(headers->real);
            if (CDS_Map* ds = DsMap_Get(index)) {
                for (DsMapNode* node = ds->First(); node != nullptr; node = ds->Next(node)) {
                    const char* key = RValue_GetStringOrNull(&node->key);
                    const char* value = RValue_GetStringOrNull(&node->value);
                    // A key that is not a string becomes "?", so several such keys fold into one
                    // entry.
                    event.headers[key != nullptr ? key : "?"] = value != nullptr ? value : "?";
                }
            }
        }
        m_events.push_back(std::move(event));
    });
    // The header maps of the events just delivered are gone by now.
    for (NetEvent& event : m_events) {
        // m_events also holds earlier frames' events, so their flag is worked out again each
        // frame.
        const AsyncEventEntry* headers = AsyncEventMap_Find(event.map, "response_headers");
        if (headers != nullptr) event.headerMapGone = DsMap_Get(static_cast<int32_t>(headers->real)) == nullptr;
    }

}

bool NetTest::RunUntil(const std::function<bool()>& done) {
    // Real time, not the engine's clock, so the limit still expires while a FakeTime is in place.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        // Runs before the condition is tested, so even a condition that already holds costs one
        // frame.
        Frame();
        if (done()) return true;
        std::this_thread::yield();
    }
    return false;
}

std::vector<NetEvent> NetTest::OfType(int type) const {
    std::vector<NetEvent> out;
    for (const NetEvent& e : m_events) {
        if (e.subtype == kNetworkEventSubtype && e.Num("type") == type) out.push_back(e);
    }
    return out;
}

bool NetTest::WaitForType(int type, size_t count) {
    // Counts everything in m_events, not just new arrivals: with one such event already collected,
    // a count of 2 waits for one more.
    return RunUntil([&] { return OfType(type).size() >= count; });
}

double NetTest::Num(const CValue& v) { return RValue_ToReal(v.raw()); }

int32_t NetTest::BufferOf(const std::string& bytes) {
    // Empty input still gets a one-byte buffer, whose used size is then raised only to 0.
    const int32_t index = Buffer_Create(static_cast<int32_t>(bytes.empty() ? 1 : bytes.size()), BUFFER_FIXED, 1);
    IBuffer* b = Buffer_Get(index);
    for (size_t i = 0; i < bytes.size(); ++i) b->m_data[i] = static_cast<uint8_t>(bytes[i]);
    b->RaiseUsed(static_cast<int64_t>(bytes.size()));
    return index;
}

int32_t NetTest::ServerPort(int32_t serverId) {
    const SocketSlot* slot = Socket_Slot(serverId);
    if (slot == nullptr || slot->server == nullptr || slot->server->listener == nullptr) return -1;
    return NetSock_LocalPort(slot->server->listener->fd);
}

int32_t NetTest::SocketPort(int32_t socketId) {
    const CSocket* socket = Socket_Get(socketId);
    return socket != nullptr && socket->fd >= 0 ? NetSock_LocalPort(socket->fd) : -1;
}
