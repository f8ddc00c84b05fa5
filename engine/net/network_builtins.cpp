// The script-facing network builtins over the socket table.
#include <cstring>
#include <string>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/net/net_state.h"
#include "engine/net/reliable_udp.h"
#include "engine/net/server.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "engine/value/value.h"
#include "platform/net/net_socket.h"

namespace {

// Turns script calls into operations on the sockets and servers in the shared slot table. A create
// builtin takes a slot and answers its index, and later calls name the socket by that index.
// Builtins that work on a looked-up socket hold the socket lock from the lookup until they return,
// so that no other holder of the lock can free it midway. Many write a failure result first and
// replace it on success, so an early return needs nothing more. SetReal releases the old value
// before each write, which is what allows a result to be set twice.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// The bytes of a buffer argument: its memory's first `size` bytes, bounded by the buffer.
bool BufferBytes(int32_t index, int32_t size, const uint8_t** bytes, size_t* count) {
    // Hands out a pointer into the buffer's own memory, not a copy, so it must be used before the
    // buffer changes. The bytes start at the front, whatever the seek position. For a 64-byte
    // buffer, size 100 gives 64 and size -1 gives 0; an unknown index leaves both outputs
    // untouched.
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) return false;
    *bytes = buffer->m_data;
    *count = size < 0 ? 0 : static_cast<size_t>(size < buffer->m_size ? size : buffer->m_size);
    return true;
}

// Answers the new socket's slot index, or -1 with no slot kept. The lock covers everything from
// the choice of the slot to its filling, so two threads cannot end up with the same one.
int32_t CreateSocket(int32_t kind, bool withPort, int32_t port) {
    SocketLock hold(Socket_Mutex());
    // Refused ahead of the range test, so that it gets its own message whatever its number.
    if (kind == kSocketBluetooth) {
        ReportError("Error: Bluetooth not yet implemented");
        return -1;
    }
    if (kind < 0 || kind > kSocketWss) {
        ReportError("network_create_socket: unknown socket type %d", kind);
        return -1;
    }
    const int32_t id = Socket_AllocSlot();
    if (id < 0) {
        ReportError("Cannot allocate any more sockets");
        return -1;
    }
    auto* socket = new CSocket(kind);
    socket->id = id;
    socket->hasReceiveBuffer = true;
    socket->receive.resize(65536);
    // The socket goes into its slot before the steps that can fail, so the failure path needs only
    // Socket_Free.
    Socket_Slot(id)->socket = socket;
    if (withPort) {
        socket->CreateSocket();
        // Kind 3 skips both the descriptor test and the bind, so it keeps its slot even when a
        // port was given. For the other kinds, the descriptor is tested first so that Bind is not
        // called without one.
        if (kind != 3 && (socket->fd < 0 || socket->Bind(port) != 0)) {
            Socket_Free(id);
            return -1;
        }
    } else if (SocketKind_IsDatagram(kind)) {
        socket->CreateSocket();
    }
    return id;
}

BUILTIN(F_NetworkCreateSocket) {
    SetReal(result, CreateSocket(Arg_GetInt32(args, 0), false, 0));
}

BUILTIN(F_NetworkCreateSocketExt) {
    SetReal(result, CreateSocket(Arg_GetInt32(args, 0), true, Arg_GetInt32(args, 1)));
}

// Accepts from 1 to kServerMaxClients clients, both ends included. The limits and the kind are
// checked before a slot is taken, so a refused call leaves the table as it was.
int32_t CreateServer(RValue* args, bool raw) {
    const int32_t kind = Arg_GetInt32(args, 0);
    const int32_t port = Arg_GetInt32(args, 1);
    const int32_t maximum = Arg_GetInt32(args, 2);
    SocketLock hold(Socket_Mutex());
    if (maximum > kServerMaxClients) {
        ReportError("Maximum number of clients for server must be less than %d on this platform", kServerMaxClients);
        return -1;
    }
    if (maximum < 1) {
        ReportError("Maximum number of clients for server cannot be less than 1");
        return -1;
    }
    if (kind == kSocketBluetooth) {
        ReportError("Error: Bluetooth not yet implemented");
        return -1;
    }
    if (kind == kSocketWss) {
        ReportError("Error: WSS not yet implemented");
        return -1;
    }
    const int32_t id = Socket_AllocSlot();
    if (id < 0) {
        ReportError("Cannot allocate anymore sockets");
        return -1;
    }
    auto* server = new CServer(raw);
    server->id = id;
    // Stored before Start, so a server that fails to start is released through its slot like a
    // failed socket.
    Socket_Slot(id)->server = server;
    if (server->Start(kind, port, maximum) != 0) {
        Socket_Free(id);
        return -1;
    }
    server->SetId(id);
    return id;
}

BUILTIN(F_NetworkCreateServer) {
    SetReal(result, CreateServer(args, false));
}

BUILTIN(F_NetworkCreateServerRaw) {
    SetReal(result, CreateServer(args, true));
}

// The socket a connect builtin names; null (after a report for a bad index) otherwise.
CSocket* ConnectTarget(RValue* args) {
    const int32_t id = Arg_GetInt32(args, 0);
    // Also catches the -1 of a failed create call that the script passed on unchecked.
    if (id < 0) {
        ReportError("Illegal socket index");
        return nullptr;
    }
    CSocket* socket = Socket_Get(id);
    if (socket == nullptr) ReportError("Illegal socket index");
    return socket;
}

BUILTIN(F_NetworkConnect) {
    // This builtin starts from 0, so a bad socket index or argument count gives 0 where the other
    // connect builtins give -1.
    SetReal(result, 0);
    SocketLock hold(Socket_Mutex());
    CSocket* socket = ConnectTarget(args);
    if (socket == nullptr) return;
    if (argc != 3) {
        ReportError("Illegal argument count");
        return;
    }
    // Set before connecting, and read again by the send builtins to warn about mixed use.
    socket->raw = false;
    SetReal(result, socket->ConnectWrap(Arg_GetString(args, 1), Arg_GetInt32(args, 2), true));
}

// Connects with the process-wide asyncConnect setting switched on for this one call. The old value
// is put back right after ConnectWrap, so a return added in between would leave every later
// connect asynchronous. The lock keeps other socket builtins from seeing the borrowed value.
void ConnectAsync(RValue* result, RValue* args, bool raw) {
    SetReal(result, -1);
    SocketLock hold(Socket_Mutex());
    CSocket* socket = ConnectTarget(args);
    if (socket == nullptr) return;
    NetworkSettings& settings = Net_State().settings;
    const bool previous = settings.asyncConnect;
    settings.asyncConnect = true;
    socket->raw = raw;
    const int outcome = socket->ConnectWrap(Arg_GetString(args, 1), Arg_GetInt32(args, 2), !raw);
    settings.asyncConnect = previous;
    // Success answers the socket's index, not the outcome: an outcome of 0 on socket 4 gives 4.
    SetReal(result, outcome >= 0 ? socket->id : -1);
}

BUILTIN(F_NetworkConnectAsync) {
    if (argc != 3) {
        SetReal(result, -1);
        ReportError("Illegal argument count");
        return;
    }
    ConnectAsync(result, args, false);
}

BUILTIN(F_NetworkConnectRawAsync) {
    ConnectAsync(result, args, true);
}

BUILTIN(F_NetworkConnectRaw) {
    SetReal(result, -1);
    SocketLock hold(Socket_Mutex());
    CSocket* socket = ConnectTarget(args);
    if (socket == nullptr) return;
    socket->raw = true;
    const char* address = Arg_GetString(args, 1);
    const int32_t port = Arg_GetInt32(args, 2);
    // A raw connection expects no handshake, so the flag is cleared before either connect path
    // runs.
    socket->handshakeWanted = false;
    // WebSocket kinds still go through ConnectWrap, with its last argument false; the other kinds
    // connect directly.
    SetReal(result, SocketKind_IsWebSocket(socket->kind) ? socket->ConnectWrap(address, port, false)
                                                         : socket->Connect(address, port));
}

BUILTIN(F_NetworkSendPacket) {
    SetReal(result, -1);
    SocketLock hold(Socket_Mutex());
    CSocket* socket = Socket_Get(Arg_GetInt32(args, 0));
    if (socket == nullptr) return;
    // Mixing the raw and packet calls on a stream socket is only warned about, and the packet is
    // sent all the same.
    if (SocketKind_IsStream(socket->kind) && socket->raw) {
        DebugConsole->Output(
            "WARNING: network_send_packet() called on RAW socket - you appear to be mixing raw/non-raw APIs.\n");
    }
    const uint8_t* bytes = nullptr;
    size_t count = 0;
    // An unknown buffer leaves the result at -1 and sends nothing.
    if (!BufferBytes(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), &bytes, &count)) return;
    if (SocketKind_IsWebSocket(socket->kind)) {
        SetReal(result, socket->SendWebSocket(bytes, count, true, false));
    } else {
        SetReal(result, static_cast<double>(socket->SendPacket(bytes, count)));
    }
}

BUILTIN(F_NetworkSendRaw) {
    SetReal(result, -1);
    // The options are two flags, 1 for binary and 2 for text. Setting both, as in 3 or 7, gives
    // the first report, while 4 has neither flag and gives the second.
    const int32_t options = argc > 3 ? Arg_GetInt32(args, 3) : 0;
    if ((options & 3) == 3) {
        ReportError("network_send_raw() - Invalid combined use of network_send_binary and network_send_text");
    } else if (options > 3) {
        ReportError("network_send_raw() - Invalid 'options' parameter");
    }
    SocketLock hold(Socket_Mutex());
    CSocket* socket = Socket_Get(Arg_GetInt32(args, 0));
    if (socket == nullptr) return;
    if (SocketKind_IsStream(socket->kind) && !socket->raw) {
        DebugConsole->Output(
            "WARNING: network_send_raw() called on NON-RAW socket - you appear to be mixing raw/non-raw APIs.\n");
    }
    const uint8_t* bytes = nullptr;
    size_t count = 0;
    if (!BufferBytes(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), &bytes, &count)) return;
    if (SocketKind_IsWebSocket(socket->kind)) {
        // Only the text flag is passed on; without it the WebSocket call gets false, whether or
        // not the binary flag was set.
        SetReal(result, socket->SendWebSocket(bytes, count, false, (options & 2) != 0));
        return;
    }
    // The flags concern WebSocket sockets only. On other kinds they are reported, and the bytes go
    // to Write without them.
    if ((options & 1) != 0) {
        ReportError("network_send_raw() - Invalid use of network_send_binary option with non-WebSocket socket");
    } else if ((options & 2) != 0) {
        ReportError("network_send_raw() - Invalid use of network_send_text option with non-WebSocket socket");
    }
    SetReal(result, static_cast<double>(socket->Write(bytes, count)));
}

BUILTIN(F_NetworkSendBroadcast) {
    SetReal(result, -1);
    const uint8_t* bytes = nullptr;
    size_t count = 0;
    if (!BufferBytes(Arg_GetInt32(args, 2), Arg_GetInt32(args, 3), &bytes, &count)) {
        ReportError("Illegal Buffer ID");
        return;
    }
    SocketLock hold(Socket_Mutex());
    // Unlike the packet and raw sends, this also accepts a server's index and then uses its
    // listener.
    CSocket* socket = Socket_GetOrListener(Arg_GetInt32(args, 0));
    if (socket == nullptr) return;
    const int outcome = socket->Broadcast(Arg_GetInt32(args, 1), bytes, count);
    // A negative outcome is passed through. Otherwise the answer is the bounded byte count, so
    // asking for 100 bytes of a 64-byte buffer answers 64.
    SetReal(result, outcome < 0 ? outcome : static_cast<double>(count));
}

// Shared by both UDP builtins: `header` is true for network_send_udp and false for the raw form.
void SendUdp(RValue* result, RValue* args, bool header) {
    SetReal(result, -1);
    SocketLock hold(Socket_Mutex());
    CSocket* socket = Socket_GetOrListener(Arg_GetInt32(args, 0));
    const uint8_t* bytes = nullptr;
    size_t count = 0;
    if (socket == nullptr || !BufferBytes(Arg_GetInt32(args, 3), Arg_GetInt32(args, 4), &bytes, &count)) return;
    const char* host = Arg_GetString(args, 1);
    const int32_t port = Arg_GetInt32(args, 2);
    // Reliable delivery needs both the header form and a socket marked reliable through
    // network_set_config, so a raw datagram goes out by SendTo even on a reliable socket.
    if (header && socket->reliable) {
        SetReal(result, static_cast<double>(Rely_Send(socket, host, port, bytes, count)));
        return;
    }
    SetReal(result, static_cast<double>(socket->SendTo(host, port, bytes, count, header)));
}

BUILTIN(F_NetworkSendUdp) {
    SendUdp(result, args, true);
}

BUILTIN(F_NetworkSendUdpRaw) {
    SendUdp(result, args, false);
}

// Works on no slot and so takes no socket lock.
BUILTIN(F_NetworkResolve) {
    NetAddress address;
    const bool ok = NetAddr_Resolve(Arg_GetString(args, 0), &address);
    RValue_FreeIfNeeded(result);
    RValue_SetString(result, ok ? NetAddr_ToString(address).c_str() : "");
}

BUILTIN(F_NetworkDestroy) {
    // The answer is 0 whether or not the index named a socket.
    SetReal(result, 0);
    Socket_Free(Arg_GetInt32(args, 0));
}

BUILTIN(F_NetworkSetTimeout) {
    SetReal(result, 0);
    SocketLock hold(Socket_Mutex());
    CSocket* socket = Socket_GetOrListener(Arg_GetInt32(args, 0));
    // An index without a socket or listener leaves the result at 0.
    if (socket != nullptr) SetReal(result, socket->SetTimeouts(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

// Parameters 0 and 1 change the process-wide settings and take the value as second argument.
// Parameters 2 to 7 act on one slot, and there the second argument is the slot's index.
BUILTIN(F_NetworkSetConfig) {
    SetReal(result, 0);
    const int32_t parameter = Arg_GetInt32(args, 0);
    SocketLock hold(Socket_Mutex());
    if (parameter == 0 || parameter == 1) {
        if (argc < 2) return;
        if (parameter == 0) Net_State().settings.connectTimeoutMs = Arg_GetInt32(args, 1);
        else Net_State().settings.asyncConnect = Arg_GetBool(args, 1);
        return;
    }
    if (parameter < 0 || parameter > 7) {
        ReportError("network_set_config : unknown parameter");
        SetReal(result, -1);
        return;
    }
    if (argc < 2) return;
    SocketSlot* slot = Socket_Slot(Arg_GetInt32(args, 1));
    // An index outside the table or a slot not in use is ignored without a report, and the result
    // stays 0.
    if (slot == nullptr || !slot->inUse) return;
    CSocket* socket = slot->socket;
    // For a server slot the target is its listener, which may be null. Parameters 4, 6 and 7 work
    // on this target, whereas 2, 3 and 5 insist on a real socket.
    CSocket* target = socket != nullptr ? socket : (slot->server != nullptr ? slot->server->listener : nullptr);
    switch (parameter) {
        case 2:
        case 3:
            if (socket == nullptr) {
                ReportError(parameter == 2 ? "unable to enable reliable UDP on a server it must be a socket"
                                           : "unable to disable reliable UDP on a server it must be a socket");
                return;
            }
            // Parameter 2 switches reliable UDP on and 3 switches it off.
            socket->reliable = parameter == 2;
            return;
        case 4:
            if (target != nullptr && target->fd >= 0) {
                const int rc = NetSock_SetHardClose(target->fd);
                if (rc != 0) DebugConsole->Output("Error (0x%08x): Could not set socket option\n", NetSock_LastError());
                // Among the slot parameters this one alone reports its outcome; the others leave
                // 0.
                SetReal(result, rc);
            }
            return;
        case 5:
            if (socket == nullptr) {
                ReportError("unable to set WS Protocol on a server it must be a socket");
                return;
            }
            // The third argument is optional here.
            socket->webSocketProtocol = argc > 2 ? Arg_GetString(args, 2) : "";
            return;
        // Only 6 and 7 get this far, since the range was checked above: 6 turns multicast on and 7
        // turns it off.
        default:
            if (target != nullptr) target->SetMulticast(parameter == 6);
            return;
    }
}

}  // namespace

void Network_RegisterBuiltins() {
    {
        // The inner scope releases the lock before the builtins are registered.
        SocketLock hold(Socket_Mutex());
        // Overwrites the slots without Socket_Free, so this must run before any socket or server
        // exists; one still in the table would no longer be reachable through it.
        for (int32_t i = 0; i < kSocketSlots; ++i) *Socket_Slot(i) = SocketSlot{};
    }
    static const BuiltinEntry kEntries[] = {
        {"network_create_socket", F_NetworkCreateSocket, 1},
        {"network_create_socket_ext", F_NetworkCreateSocketExt, 2},
        {"network_create_server", F_NetworkCreateServer, 3},
        {"network_create_server_raw", F_NetworkCreateServerRaw, 3},
        {"network_connect", F_NetworkConnect, 3},
        {"network_connect_raw", F_NetworkConnectRaw, 3},
        {"network_connect_async", F_NetworkConnectAsync, 3},
        {"network_connect_raw_async", F_NetworkConnectRawAsync, 3},
        {"network_send_packet", F_NetworkSendPacket, 3},
        {"network_send_raw", F_NetworkSendRaw, 3},
        {"network_send_broadcast", F_NetworkSendBroadcast, 3},
        {"network_send_udp", F_NetworkSendUdp, 5},
        {"network_send_udp_raw", F_NetworkSendUdpRaw, 5},
        {"network_resolve", F_NetworkResolve, 1},
        {"network_destroy", F_NetworkDestroy, 1},
        {"network_set_timeout", F_NetworkSetTimeout, 3},
        {"network_set_config", F_NetworkSetConfig, -1},
    };
    RegisterBuiltins(kEntries);
}
