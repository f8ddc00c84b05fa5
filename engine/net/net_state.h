// The networking area's one set of run-time state: the socket table and its
// lock, the connect settings, the multicast interfaces, reliable UDP's
// sequence numbers, peers and resend queue, the rollback session with its
// inputs, and the live-wallpaper link and settings. Net_State() reaches it;
// Net_ResetState() brings all of it back to its start-up state (tests, game
// end). Internal to engine/net: the area's .cpp files, the host's shut-down
// and tests include it, public headers do not.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/net/rollback/rollback_game.h"
#include "engine/net/rollback/rollback_input.h"
#include "engine/net/socket_table.h"
#include "engine/net/wallpaper/wallpaper_link.h"
#include "engine/net/wallpaper/wallpaper_packets.h"

class CSocket;
class ZMObjectBase;

struct NetState {
    // Reliable UDP: one peer's ring of the last sequence numbers received.
    static constexpr int kRelyRing = 255;
    struct RelyPeer {
        std::string host;
        int32_t port = 0;
        int32_t socketId = 0;
        uint32_t ring[kRelyRing] = {};
        uint8_t read = 0, write = 0;
        int64_t lastAckUs = 0;
        int64_t lastSeenUs = 0;
    };
    // Reliable UDP: a datagram sent and not yet acknowledged.
    struct RelyPending {
        uint32_t sequence = 0;
        std::vector<uint8_t> datagram;
        std::string host;
        int32_t port = 0;
        int32_t socketId = 0;
        int64_t sentUs = 0;
        int32_t resends = 0;
    };
    // The live-wallpaper settings a game declared with wallpaper_set_config.
    struct WallpaperConfig {
        bool haveDefinition = false;
        std::string definitionText;
        std::string initialText;
        ZMObjectBase* config = nullptr;  // {type: "config", value: values}, a collector root
        ZMObjectBase* values = nullptr;
    };
    // The connection to the wallpaper host.
    struct WallpaperLink {
        std::unique_ptr<CSocket> socket;
        CWallpaperPacketReader reader;
        std::vector<uint8_t> sendBuffer;
        int64_t lastPingUs = 0;
        int32_t port = kWallpaperPort;
    };

    // The socket table (socket_table.cpp): slots are taken by the socket and
    // server builtins and freed by network_destroy, failures and the reset.
    // The lock guards the slots and every socket and server in them; the
    // poll, the builtins and the debugger's link take it.
    std::recursive_mutex socketLock;
    SocketSlot slots[kSocketSlots];
    // One past the highest slot taken since the slots above it were last
    // seen free: the per-frame passes stop there.
    int32_t slotsEnd = 0;
    // network_set_config's process-wide connect settings.
    NetworkSettings settings;

    // The link-local interfaces multicast sockets join on (network_poll.cpp),
    // re-read by the poll every few seconds while a multicast socket exists;
    // -1: never read.
    std::set<uint32_t> interfaces;
    int64_t interfacesReadUs = -1;

    // Reliable UDP (reliable_udp.cpp): the next sequence number sent, the
    // peers heard from and the datagrams awaiting acknowledgement; changed by
    // sends, receives, the poll's timers and freed sockets.
    uint32_t relyNextSequence = 1;
    std::list<RelyPeer> relyPeers;
    std::list<RelyPending> relyPending;

    // The rollback game (rollback_driver.cpp, rollback_builtins.cpp): its
    // session, players, preferences and the driver's frame state; the input
    // definitions and records of every player (rollback_input.cpp); and the
    // session's listener that saves, loads and advances the game.
    RollbackGame rollback;
    RollbackInputState rollbackInput;
    RollbackListener rollbackListener;

    // The live wallpaper (wallpaper/): the settings of wallpaper_set_config
    // and the host's updates; the link made at start-up in wallpaper mode.
    WallpaperConfig wallpaper;
    std::unique_ptr<WallpaperLink> wallpaperLink;
};

NetState& Net_State();

// Ends the rollback session, drops the wallpaper link and its settings,
// frees every socket slot, forgets reliable UDP's peers and queue, ends the
// HTTP workers and puts the settings back to their defaults.
void Net_ResetState();
// Its rollback part (rollback_driver.cpp): ends the session, detaches the
// driver from the frame and puts the rollback game and inputs back.
void Rollback_ResetAll();
