// oServer: the host of a local-network game. It listens for up to eight
// clients, keeps one oPlayer per connection, sends every client the world
// frame on each step, announces itself once a second and shows the number of
// players. Its Clean Up releases the socket, so a restart frees the port.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"
#include "game/services/online/online_protocol.h"

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kColours[16] = {0xFFFFFF, 0x0000FF, 0xFF0000, 0x00FFFF, 0x008000, 0x800080, 0xFFFF00, 0x000080,
                                  0x40A0FF, 0x808000, 0x008080, 0xC0C0C0, 0x404040, 0x800000, 0xFF8080, 0x80FF80};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oServer_Create_0, self, other);
    frame.line(1);
    Global(gv_iOnline) = 1;
    Builtin(self, b_image_blend) = kRed;
    frame.line(3);
    for (int32_t i = 15; i >= 0; --i) Var(self, v_ColourArray)[i] = kColours[i];
    Var(self, v_colourindex) = 0;
    frame.line(20);
    Global(gv_PlayerTotal) = 0;
    Global(gv_BaddieCount) = 0;
    frame.line(22);
    Var(self, v_broadcast_buffer) =
        frame.call(fn_buffer_create, online::kAnnounceBufferSize, online::kBufferFixed, 1);
    Var(self, v_player_buffer) = frame.call(fn_buffer_create, online::kFrameBufferSize, online::kBufferFixed, 1);
    Var(self, v_Clients) = frame.call(fn_ds_map_create);
    Var(self, v_socketlist) = frame.call(fn_ds_list_create);
    frame.line(27);
    Var(self, v_server) = frame.call(fn_network_create_server, Global(gv_serverType).get(),
                                     frame.call(fn_real, Global(gv_serverPort).get()), online::kMaxClients);
    frame.line(28);
    if (Var(self, v_server).get() < CValue(0)) {
        frame.line(29);
        frame.call(fn_ds_map_destroy, Var(self, v_Clients).get());
        frame.call(fn_ds_list_destroy, Var(self, v_socketlist).get());
        frame.call(fn_buffer_delete, Var(self, v_broadcast_buffer).get());
        frame.call(fn_buffer_delete, Var(self, v_player_buffer).get());
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(36);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

// The announcement: the server's name, broadcast to the announcement port.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oServer_Alarm_0, self, other);
    frame.line(1);
    const CValue buffer = Var(self, v_broadcast_buffer).get();
    frame.call(fn_buffer_seek, buffer, online::kSeekStart, 0);
    frame.call(fn_buffer_write, buffer, online::kBufferString, Global(gv_serverName).get());
    frame.line(3);
    frame.call(fn_network_send_broadcast, Var(self, v_server).get(), online::kAnnouncePort, buffer,
               frame.call(fn_buffer_tell, buffer));
    frame.line(4);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

// The world frame: built once, then each client's own position patched in
// before its copy is sent.
void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oServer_Step_0, self, other);
    frame.line(1);
    const CValue list = Var(self, v_socketlist).get();
    if (frame.call(fn_ds_list_empty, list).truth()) return;
    frame.line(3);
    const CValue n = frame.call(fn_ds_list_size, list);
    const CValue buffer = Var(self, v_player_buffer).get();
    Global(gv_player_buffer) = buffer;
    frame.line(5);
    frame.call(fn_buffer_seek, buffer, online::kSeekStart, 0);
    frame.call(fn_buffer_write, buffer, online::kBufferU32, Global(gv_PlayerTotal).get() + Global(gv_BaddieCount).get());
    frame.call(fn_buffer_write, buffer, online::kBufferS16, 0);
    frame.call(fn_buffer_write, buffer, online::kBufferS16, 0);
    frame.line(9);
    for (ZMObjectBase* player : frame.with(obj::oPlayer)) {
        const CValue keys = Var(player, v_keys).get();
        for (int32_t i = 0; i < online::kRecordSlots; ++i) frame.call(fn_buffer_write, buffer, online::kBufferS16, keys[i]);
        frame.call(fn_buffer_write, buffer, online::kBufferS16, Builtin(player, b_x).get());
        frame.call(fn_buffer_write, buffer, online::kBufferS16, Builtin(player, b_y).get());
        frame.call(fn_buffer_write, buffer, online::kBufferS16, Builtin(player, b_sprite_index).get());
        frame.call(fn_buffer_write, buffer, online::kBufferS16, Builtin(player, b_image_index).get());
        frame.call(fn_buffer_write, buffer, online::kBufferS32, Builtin(player, b_image_blend).get());
        Var(player, v_iMsgs) = 0;  // a new frame's allowance of messages
    }
    frame.line(19);
    const CValue length = frame.call(fn_buffer_tell, buffer);
    const CValue clients = Var(self, v_Clients).get();
    for (int32_t i = 0; CValue(i) < n; ++i) {
        frame.line(21);
        const CValue socket = frame.call(fn_ds_list_find_value, list, i);
        frame.call(fn_buffer_seek, buffer, online::kSeekStart, 4);
        const CValue player = frame.call(fn_ds_map_find_value, clients, socket);
        for (ZMObjectBase* own : frame.with(player)) {
            frame.call(fn_buffer_write, buffer, online::kBufferS16, Builtin(own, b_x).get());
            frame.call(fn_buffer_write, buffer, online::kBufferS16, Builtin(own, b_y).get());
        }
        frame.call(fn_network_send_packet, socket, buffer, length);
    }
}

// Connections and disconnections come from the listening socket; every other
// socket but the host's own client is a client sending a message.
void Networking(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oServer_Other_68, self, other);
    frame.line(1);
    const CValue id = frame.call(fn_ds_map_find_value, Builtin(self, b_async_load).get(), "id");
    frame.line(2);
    if (id == Var(self, v_server).get()) {
        frame.call(fn_ConnectDisconnectClient);
    } else if (id != Global(gv_client).get()) {
        frame.call(fn_ServerReceivedData);
    }
}

// Clean Up: the listening socket (and with it every connection), the maps,
// the list and the buffers, so a restart or a room change leaves the port
// free. A host whose socket could not be made released them in its Create.
void CleanUp(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oServer_CleanUp_0, self, other);
    frame.line(1);
    if (Var(self, v_server).get() < CValue(0)) return;
    frame.line(2);
    frame.call(fn_network_destroy, Var(self, v_server).get());
    Var(self, v_server) = -1;
    frame.call(fn_ds_map_destroy, Var(self, v_Clients).get());
    frame.call(fn_ds_list_destroy, Var(self, v_socketlist).get());
    frame.call(fn_buffer_delete, Var(self, v_broadcast_buffer).get());
    frame.call(fn_buffer_delete, Var(self, v_player_buffer).get());
}

void DrawGui(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oServer_Draw_64, self, other);
    frame.line(1);
    frame.call(fn_draw_text_pixel, CValue("players: ") + frame.call(fn_string, Global(gv_PlayerTotal).get()), 10, 10,
               1, 1, kWhite, 1, 1, 11);
}

GameEvent g_create("oServer", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("oServer", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("oServer", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_networking("oServer", EVENT_OTHER, online::kAsyncNetworking, &Networking);
GameEvent g_drawGui("oServer", EVENT_DRAW, EVENT_DRAW_GUI, &DrawGui);
GameEvent g_cleanUp("oServer", EVENT_CLEANUP, 0, &CleanUp);

}  // namespace
