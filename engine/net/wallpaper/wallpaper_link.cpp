// The wallpaper host link: connect, ping, read packets and react to messages.
#include "engine/net/wallpaper/wallpaper_link.h"

#include <json-c/json.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/core/console.h"
#include "engine/core/timing.h"
#include "engine/net/net_state.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "engine/net/wallpaper/wallpaper_config.h"
#include "engine/net/wallpaper/wallpaper_packets.h"
#include "engine/stdlib/json_convert.h"
#include "platform/net/net_socket.h"

namespace {

using WallpaperLink = NetState::WallpaperLink;

// Keeps one optional TCP link to the host in the shared net state and drives it from the frame
// update. Each period the process step makes a missing socket again and sends a ping; each frame
// it also reads waiting bytes, cuts them into packets and handles their messages. Message handling
// calls into the configuration code, which sends its replies back through this link. A missing
// socket means "not connected", and the next ping period tries again.
std::unique_ptr<WallpaperLink>& Link() { return Net_State().wallpaperLink; }

void Connect(WallpaperLink& link) {
    // An existing socket is kept, so the ping step can call this every period and only a lost
    // connection is made anew.
    if (link.socket) return;
    link.socket = std::make_unique<CSocket>(kSocketTcp);
    link.socket->hasReceiveBuffer = true;
    link.socket->receive.resize(kWallpaperBufferSize);
    link.socket->CreateSocket();
    // Half a packet left from an earlier connection would be taken as the start of the new stream
    // and shift every length after it, so the reader starts empty.
    link.reader = CWallpaperPacketReader{};
    DebugConsole->Output("Connecting to %s:%i...\n", "localhost", link.port);
    NetworkSettings& settings = Net_State().settings;
    // The flag is shared with the rest of the networking. It is forced on for this one connect so
    // the frame does not wait for the host, then put back to what it was.
    const bool previous = settings.asyncConnect;
    settings.asyncConnect = true;
    const int rc = link.socket->Connect("localhost", link.port);
    settings.asyncConnect = previous;
    if (rc < 0) {
        DebugConsole->Output("Error connecting socket to %s:%i. Error code: %i, errno: %i!\n", "localhost", link.port,
                             rc, NetSock_LastError());
        // Without a socket the next ping period makes a fresh attempt.
        link.socket.reset();
    }
}

// Closes the socket but keeps the link with its port and ping time, which the retry uses.
void Drop(WallpaperLink& link, int64_t rc) {
    DebugConsole->Output("Error sending packet. Error code: %i!\n", static_cast<int>(rc));
    link.socket.reset();
}

}  // namespace

void WallpaperNetwork_Init() {
    // A second call keeps the running link, whereas WallpaperNetwork_Open replaces it.
    if (Link()) return;
    Link() = std::make_unique<WallpaperLink>();
    Connect(*Link());
}

void WallpaperNetwork_Open(int32_t port) {
    // Assigning a new link destroys the old one together with its socket and any bytes it held.
    Link() = std::make_unique<WallpaperLink>();
    Link()->port = port;
    Connect(*Link());
}

bool WallpaperNetwork_Connected() { return Link() && Link()->socket != nullptr; }

bool Wallpaper_Visible() { return true; }

// A failed write is reported and returned, but the socket stays; dropping it is left to the ping
// in WallpaperNetwork_Process.
int64_t WallpaperNetwork_Send(const std::string& text) {
    if (!Link() || !Link()->socket) return -1;
    if (!WallpaperPacket_Build(text, &Link()->sendBuffer)) {
        DebugConsole->Output("Wallpaper message of %zu bytes is longer than a packet holds\n", text.size());
        return -1;
    }
    // A connect still in progress finishes before the first send.
    CSocket& socket = *Link()->socket;
    if (socket.connecting && NetSock_WaitConnect(socket.fd, 1000) == 1) socket.connecting = false;
    const int64_t rc = socket.Write(Link()->sendBuffer.data(), Link()->sendBuffer.size());
    if (rc < 0) DebugConsole->Output("Error sending packet. Error code: %i!\n", static_cast<int>(rc));
    return rc;
}

void WallpaperNetwork_Process() {
    if (!Link()) return;
    WallpaperLink& link = *Link();
    const int64_t now = Timing_GetTimeUs();
    if (now - link.lastPingUs >= kWallpaperPingPeriodUs) {
        // Stamped before the attempt, so a failure also waits a full period: after a try at
        // 5,000,000 us the next comes at 15,000,000 us or later.
        link.lastPingUs = now;
        Connect(link);
        if (!link.socket) return;
        static const char kPing[] = "{\"type\": \"ping\"}";
        std::vector<uint8_t> packet;
        WallpaperPacket_Build(kPing, &packet);
        CSocket& socket = *link.socket;
        if (socket.connecting && NetSock_WaitConnect(socket.fd, 0) == 1) socket.connecting = false;
        // A connect still pending at ping time counts as a failed ping: the result is -1, the
        // socket is dropped, and the next period starts over.
        const int64_t rc = socket.connecting ? -1 : socket.Write(packet.data(), packet.size());
        if (rc < 0) {
            Drop(link, rc);
            return;
        }
    }
    // Reading only when bytes are waiting keeps the frame from blocking in the receive.
    if (!link.socket || link.socket->fd < 0 || NetSock_BytesAvailable(link.socket->fd) <= 0) return;
    CSocket& socket = *link.socket;
    // At most 65,536 bytes are read, which is exactly one largest packet: 4 bytes of length and
    // 65,532 of text.
    const int64_t n = NetSock_Recv(socket.fd, socket.receive.data(), kWallpaperBufferSize - 1);
    if (n <= 0) return;
    DebugConsole->Output("NetworkManager::Process, read %i bytes.\n", static_cast<int>(n));
    if (!link.reader.Append(socket.receive.data(), static_cast<size_t>(n))) {
        DebugConsole->Output("Wallpaper link: packet length beyond %zu bytes, dropping the bytes held\n",
                             kWallpaperMaxText);
        return;
    }
    std::string text;
    // One receive may hold several packets, so this runs until no whole one is left. A partial
    // packet stays in the reader for a later frame.
    while (Link() && link.reader.Next(&text)) {
        DebugConsole->Output("NetworkManager::Process, processing message of %i bytes: %s.\n",
                             static_cast<int>(text.size()), text.c_str());
        WallpaperNetwork_HandleMessage(text);
    }
}

// Messages with an unknown type, or one that is not a string, are ignored without a report.
void WallpaperNetwork_HandleMessage(const std::string& text) {
    // Released however the handling ends (a reported error may unwind).
    const std::unique_ptr<json_object, int (*)(json_object*)> held(JSON_Tokenise(text.c_str()), json_object_put);
    json_object* message = held.get();
    // Any local process may hold the port: a packet that is not a JSON object
    // is told on the console and dropped, never a runtime error.
    if (message == nullptr) {
        DebugConsole->Output("JSON parse error of packet.\n");
        return;
    }
    if (json_object_get_type(message) != json_type_object) {
        DebugConsole->Output("Unsupported structure of packet.\n");
        return;
    }
    json_object* type = nullptr;
    json_object* value = nullptr;
    json_object_object_get_ex(message, "type", &type);
    // True for a "value" that is present but JSON null. Such a value is passed on, and
    // Wallpaper_ApplyUpdate reports it once a configuration exists.
    const bool hasValue = json_object_object_get_ex(message, "value", &value);
    const char* name = type != nullptr && json_object_get_type(type) == json_type_string ? json_object_get_string(type)
                                                                                         : nullptr;
    if (name != nullptr) {
        if (std::strcmp(name, "connected") == 0) {
            // The host's values are merged before the answer goes out, so the values sent back
            // already include them. A plain "config_update" gets no such answer.
            if (hasValue) Wallpaper_ApplyUpdate(value);
            Wallpaper_SendDefinition();
            Wallpaper_SendConfig();
        } else if (std::strcmp(name, "config_update") == 0) {
            if (hasValue) Wallpaper_ApplyUpdate(value);
        } else if (std::strcmp(name, "config_reset") == 0) {
            Wallpaper_ResetConfig();
        }
    }
}
