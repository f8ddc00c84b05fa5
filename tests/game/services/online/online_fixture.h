// Fixture of the online-play tests: the generated game in the online lobby,
// the host's port moved to a free loopback port, every datagram (the host's
// announcement too) recorded and dropped, the window's focus decided by the
// test, every packet sent recorded with its bytes (and still sent), and the
// drawing and messages of the game watched by one call spy.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/file/buffer.h"
#include "engine/input/io_messages.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/net/server.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "platform/gamepad/pad_system.h"
#include "platform/net/net_guard.h"
#include "platform/net/net_socket.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

// A packet handed to network_send_packet, with the bytes it sent.
struct OnlineSent {
    int32_t socket;
    std::string bytes;
};
// A datagram the socket layer was asked to send.
struct OnlineDatagram {
    NetAddress to;
    std::string bytes;
};

class OnlineTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        if (HasFatalFailure()) return;
        Datagrams().clear();
        NetSock_SetDatagramHook(&RecordDatagram);
        s_sendPacket = OriginalRoutine("network_send_packet");
        s_connectAsync = OriginalRoutine("network_connect_async");
        Enter(rm::rm_online);
        m_port = FreePort();
        SetGlobal("serverPort", std::to_string(m_port).c_str());
        m_spy = std::make_unique<CallSpy>(std::initializer_list<const char*>{
            "network_send_packet", "network_connect_async", "window_has_focus", "draw_text_pixel",
            "draw_sprite_ext", "draw_sprite", "draw_self", "show_message", "game_restart", "show_debug_message"});
        m_spy->Answer("window_has_focus", [this](const CallSpy::Args&) { return CValue(Focused() ? 1 : 0); });
        m_spy->Answer("network_send_packet", [this](const CallSpy::Args& a) { return Send(a); });
        m_spy->Answer("network_connect_async", [this](const CallSpy::Args& a) {
            return m_connectFails ? CValue(-1) : Forward(s_connectAsync, a);
        });
    }
    void TearDown() override {
        for (int32_t key : m_held) IO_OnKeyUp(key, 0);
        for (int32_t pad : m_pads) PadSystem_DetachVirtual(pad);
        m_spy.reset();
        RunningGameTest::TearDown();
        NetSock_SetDatagramHook(nullptr);
        EXPECT_TRUE(NetGuard_TakeRefusals().empty()) << "a destination outside loopback was tried";
    }

    // --- the network ------------------------------------------------------------

    // A loopback TCP port nothing listens on.
    static int32_t FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
        close(fd);
        return ntohs(a.sin_port);
    }
    // Runs frames until `done` holds; false after `frames` frames.
    static bool Pump(const std::function<bool()>& done, int frames = 200) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Run(1);
        }
        return done();
    }
    // The packets sent on one socket (all sockets: -1), oldest first.
    std::vector<std::string> SentOn(int32_t socket) const {
        std::vector<std::string> out;
        for (const OnlineSent& s : m_sent)
            if (socket < 0 || s.socket == socket) out.push_back(s.bytes);
        return out;
    }
    static std::vector<OnlineDatagram>& Datagrams() {
        static std::vector<OnlineDatagram> datagrams;
        return datagrams;
    }

    // A fixed buffer holding the bytes.
    static CValue BufferOf(const std::string& bytes) {
        const CValue buffer = CallBuiltin("buffer_create", {double(bytes.empty() ? 1 : bytes.size()), 0, 1});
        IBuffer* b = Buffer_Get(buffer.toInt());
        if (b != nullptr && !bytes.empty()) std::memcpy(b->m_data, bytes.data(), bytes.size());
        return buffer;
    }
    // One packet sent by the test on a socket.
    static void SendRaw(int32_t socket, const std::string& bytes) {
        const CValue buffer = BufferOf(bytes);
        CallBuiltin("network_send_packet", {socket, buffer, double(bytes.size())});
        CallBuiltin("buffer_delete", {buffer});
    }
    // A WebSocket client socket of the test's own, connecting to the host's port.
    int32_t RawClient() {
        const int32_t socket = CallBuiltin("network_create_socket", {6}).toInt();
        EXPECT_GE(CallBuiltin("network_connect_async", {socket, "127.0.0.1", m_port}).real(), 0);
        return socket;
    }
    // The connections a server socket of the test's own has accepted.
    static std::vector<int32_t> Accepted(int32_t serverSocket) {
        std::vector<int32_t> out;
        SocketSlot* slot = Socket_Slot(serverSocket);
        if (slot != nullptr && slot->server != nullptr)
            for (const CSocket* c : slot->server->clients) out.push_back(c->id);
        return out;
    }

    // --- the game's objects -----------------------------------------------------

    static ZMObjectBase* Create(int32_t object, double x = 0, double y = 0) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // Live instances of an object, in the engine's order.
    static std::vector<ZMObjectBase*> All(int32_t object) {
        std::vector<ZMObjectBase*> out;
        const CObject* record = Object_GetByIndex(object);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) out.push_back(node->instance);
        return out;
    }
    static int Live(int32_t object) { return int(All(object).size()); }
    static double Number(ZMObjectBase* instance, const char* name) { return InstanceValue(instance, name).real(); }
    static double G(const char* name) { return GlobalValue(name).real(); }
    static double Built(ZMObjectBase* instance, const char* name) {
        const BuiltinName variable(name);
        return Builtin(instance, variable).get().real();
    }
    // A host and `n` clients, pumped until the host has a player for each.
    ZMObjectBase* Host(int n, std::vector<ZMObjectBase*>* clients) {
        ZMObjectBase* server = Create(obj::oServer);
        SetGlobal("server", CValue(Built(server, "id")));
        for (int i = 0; i < n; ++i) clients->push_back(Create(obj::oClient));
        EXPECT_TRUE(Pump([&] { return G("PlayerTotal") == n; })) << "players " << G("PlayerTotal");
        return server;
    }
    // The accepted connection sockets of a host, in the order its list holds them.
    static std::vector<int32_t> Connections(ZMObjectBase* server) {
        std::vector<int32_t> out;
        const CValue list = InstanceValue(server, "socketlist");
        const int32_t n = CallBuiltin("ds_list_size", {list}).toInt();
        for (int32_t i = 0; i < n; ++i) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).toInt());
        return out;
    }
    // The player of a connection socket.
    static ZMObjectBase* PlayerOf(ZMObjectBase* server, int32_t socket) {
        return Instance_Find(CallBuiltin("ds_map_find_value", {InstanceValue(server, "Clients"), socket}).toInt());
    }

    // --- input ------------------------------------------------------------------

    void Hold(int32_t key) {
        IO_OnKeyDown(key, 0, false);
        m_held.push_back(key);
    }
    void Release(int32_t key) {
        IO_OnKeyUp(key, 0);
        std::erase(m_held, key);
    }
    int32_t AttachPad() {
        EXPECT_TRUE(PadSystem_Started() || PadSystem_Start());
        const int32_t id = PadSystem_AttachVirtual(true, 6, 16, 0);
        EXPECT_GE(id, 0);
        m_pads.push_back(id);
        return id;
    }

    // The text calls drawn with draw_text_pixel: text, x, y, style.
    struct OnlineText {
        std::string text;
        double x, y, style;
    };
    std::vector<OnlineText> Texts(const ZMObjectBase* self = nullptr) const {
        std::vector<OnlineText> out;
        const auto calls = self ? m_spy->CallsBy("draw_text_pixel", self) : m_spy->Calls("draw_text_pixel");
        for (const CallSpy::Args& a : calls)
            out.push_back({a.at(0).text(), a.at(1).real(), a.at(2).real(), a.at(8).real()});
        return out;
    }

    // Forgets the calls seen so far.
    void ClearCalls() {
        m_spy->Clear();
        for (auto& blind : m_blind) blind.second = 0;
    }
    // Instances whose every focus question is answered "no".
    void Unfocus(ZMObjectBase* instance) { m_blind.push_back({instance, m_spy->CountBy("window_has_focus", instance)}); }

    // The console lines the game wrote that begin with `start`.
    std::vector<std::string> Lines(const std::string& start) const {
        std::vector<std::string> out;
        for (const CallSpy::Args& a : m_spy->Calls("show_debug_message")) {
            const std::string line = a.empty() ? "" : a[0].text();
            if (line.rfind(start, 0) == 0) out.push_back(line);
        }
        return out;
    }

    std::unique_ptr<CallSpy> m_spy;
    std::vector<OnlineSent> m_sent;
    int32_t m_port = 0;
    bool m_focus = true;
    bool m_connectFails = false;

private:
    // The focus of the call being answered: a call is recorded before it is
    // answered, so an unfocused instance's count has just grown when it asks.
    bool Focused() {
        for (auto& [instance, asked] : m_blind) {
            const size_t now = m_spy->CountBy("window_has_focus", instance);
            if (now != asked) {
                asked = now;
                return false;
            }
        }
        return m_focus;
    }
    static BuiltinRoutine OriginalRoutine(const char* name) {
        int32_t index = -1;
        BuiltinRoutine routine = nullptr;
        Function_FindByName(name, &index);
        Function_GetInfo(index, nullptr, &routine, nullptr);
        return routine;
    }
    static CValue Forward(BuiltinRoutine routine, const CallSpy::Args& a) {
        std::vector<RValue> block;
        for (const CValue& v : a) block.push_back(*v.raw());
        block.emplace_back();
        CValue result;
        routine(result.raw(), nullptr, nullptr, int(a.size()), block.data());
        return result;
    }
    CValue Send(const CallSpy::Args& a) {
        const IBuffer* buffer = Buffer_Get(a.at(1).toInt());
        const int32_t size = a.at(2).toInt();
        std::string bytes;
        if (buffer != nullptr && size > 0)
            bytes.assign(reinterpret_cast<const char*>(buffer->m_data), size_t(size < buffer->m_size ? size : buffer->m_size));
        m_sent.push_back({a.at(0).toInt(), bytes});
        return Forward(s_sendPacket, a);
    }
    static bool RecordDatagram(int, const NetAddress& to, const void* data, size_t size) {
        EXPECT_TRUE(NetAddr_IsLoopback(to)) << "a datagram to " << NetAddr_ToString(to);
        Datagrams().push_back({to, std::string(static_cast<const char*>(data), size)});
        return false;
    }

    static inline BuiltinRoutine s_sendPacket = nullptr;
    static inline BuiltinRoutine s_connectAsync = nullptr;
    std::vector<int32_t> m_held;
    std::vector<int32_t> m_pads;
    std::vector<std::pair<ZMObjectBase*, size_t>> m_blind;
};

// Bytes as text, for comparing packets.
inline std::string OnlineBytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(char(b));
    return out;
}
// Little-endian fields of a packet.
inline int32_t OnlineS16(const std::string& bytes, size_t at) {
    return int16_t(uint16_t(uint8_t(bytes.at(at))) | uint16_t(uint8_t(bytes.at(at + 1)) << 8));
}
inline uint32_t OnlineU32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(bytes.at(at + size_t(i)));
    return v;
}
