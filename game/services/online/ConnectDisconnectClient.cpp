// ConnectDisconnectClient(): a client connected to the host gets a player of
// its own, placed by its socket and tinted with the next colour; a client
// that left loses its player. A socket the host holds no player for is ignored.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"
#include "game/services/online/online_protocol.h"

namespace {

// Keeps the host's records of its clients in step: the socket list, the map from socket to player,
// and the player instance itself. A connect adds to all three and returns early, so the code below
// it serves the other event types and takes the same three apart.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_ConnectDisconnectClient, self, other, argc, args);
    frame.line(1);
    const CValue map = Builtin(self, b_async_load).get();
    const CValue type = frame.call(fn_ds_map_find_value, map, "type");
    const CValue socket = frame.call(fn_ds_map_find_value, map, "socket");
    const CValue ip = frame.call(fn_ds_map_find_value, map, "ip");
    const CValue clients = Var(self, v_Clients).get();
    frame.line(5);
    if (type == CValue(online::kNetConnect)) {
        frame.line(6);
        frame.call(fn_ds_list_add, Var(self, v_socketlist).get(), socket);
        // The players stand 64 pixels apart by socket number: socket 1 at x 32, socket 3 at 160.
        const CValue player =
            frame.call(fn_instance_create_depth, CValue(32) + (socket - 1) * 64, 128, 0, obj::oPlayer);
        frame.line(8);
        const CValue colour = Var(self, v_ColourArray).get()[Var(self, v_colourindex).get().toInt()];
        for (ZMObjectBase* created : frame.with(player)) Builtin(created, b_image_blend) = colour;
        // The index runs 0 to 15 and wraps, so ColourArray needs 16 entries and the seventeenth
        // client gets the first colour again.
        Var(self, v_colourindex) = (Var(self, v_colourindex).get() + 1) % CValue(16);
        frame.line(10);
        // ServerReceivedData finds a sender's player by this same socket key.
        frame.call(fn_ds_map_set, clients, socket, player);
        return frame.ret();
    }
    frame.line(13);
    if (!frame.call(fn_ds_map_exists, clients, socket).truth()) return frame.ret();
    // The player has to be read before the key is deleted, or there would be nothing left to
    // destroy.
    const CValue player = frame.call(fn_ds_map_find_value, clients, socket);
    frame.call(fn_ds_map_delete, clients, socket);
    frame.line(16);
    for (ZMObjectBase* gone : frame.with(player)) {
        (void)gone;
        frame.call(fn_instance_destroy);
    }
    frame.line(17);
    const CValue list = Var(self, v_socketlist).get();
    // The list deletes by position, not by value, hence the search first.
    frame.call(fn_ds_list_delete, list, frame.call(fn_ds_list_find_index, list, socket));
    return frame.ret();
}

GameScript g_script("ConnectDisconnectClient", &Script);

}  // namespace
