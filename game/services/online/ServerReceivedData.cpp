// ServerReceivedData(): one message from a client, applied to that client's
// own player (the sender is the socket the data came from). Short messages,
// slots outside the key array, names without their end inside the packet and
// a client's messages past the frame's allowance are ignored.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"
#include "game/services/online/online_protocol.h"

namespace {

// The console line of a message the host ignores.
RValue Ignored(ScriptFrame& frame, const CValue& socket, const char* why) {
    // Logs the reason and returns the script's result, so a caller can leave in one statement. It
    // undoes nothing, so a message must be turned down before any of it is stored.
    frame.call(fn_show_debug_message,
               CValue("Online: ignored a message from socket ") + frame.call(fn_string, socket) + CValue(": ") + CValue(why));
    return frame.ret();
}

// Works from the outside in: event type, known socket, allowance, size, message id, then the
// fields. Each buffer_read moves the position on, so the fields must be read in the order they
// were written.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_ServerReceivedData, self, other, argc, args);
    frame.line(1);
    const CValue map = Builtin(self, b_async_load).get();
    if (frame.call(fn_ds_map_find_value, map, "type") != CValue(online::kNetData)) return frame.ret();
    const CValue socket = frame.call(fn_ds_map_find_value, map, "id");
    const CValue clients = Var(self, v_Clients).get();
    if (!frame.call(fn_ds_map_exists, clients, socket).truth()) return frame.ret();
    const CValue player = frame.call(fn_ds_map_find_value, clients, socket);
    frame.line(6);
    for (ZMObjectBase* p : frame.with(player)) {
        // Counted before the content is looked at, so malformed messages use up the allowance too.
        Var(p, v_iMsgs) += 1;
        const CValue count = Var(p, v_iMsgs).get();
        // Only the first message over the limit is logged. Those after it leave silently below, so
        // a flood costs one console line.
        if (count == CValue(online::kMessagesPerFrameMax + 1))
            return Ignored(frame, socket, "more than 1000 this frame, the rest of the frame's too");
        if (count > CValue(online::kMessagesPerFrameMax)) return frame.ret();
    }
    frame.line(9);
    const CValue buffer = frame.call(fn_ds_map_find_value, map, "buffer");
    const CValue size = frame.call(fn_ds_map_find_value, map, "size");
    if (size < CValue(online::kIdLength)) return Ignored(frame, socket, "shorter than its id");
    const CValue message = frame.call(fn_buffer_read, buffer, online::kBufferS16);
    frame.line(12);
    if (message == CValue(online::kMsgKey)) {
        // Three 16-bit values: id, slot and state, 2 bytes each.
        if (size < CValue(online::kKeyLength)) return Ignored(frame, socket, "a key message under 6 bytes");
        const CValue slot = frame.call(fn_buffer_read, buffer, online::kBufferS16);
        const CValue state = frame.call(fn_buffer_read, buffer, online::kBufferS16);
        frame.line(16);
        // Valid slots run from 0 to allKeys - 1; the check protects the array write below.
        if (slot < CValue(0) || slot >= Global(gv_allKeys).get())
            return Ignored(frame, socket, "a key slot outside the key array");
        // Any nonzero state counts as held. A client can send 2 when two inputs share a slot, and
        // that is stored as true.
        for (ZMObjectBase* p : frame.with(player)) Var(p, v_keys)[slot.toInt()] = CValue(state != CValue(0));
    } else if (message == CValue(online::kMsgName)) {
        frame.line(19);
        const CValue name = frame.call(fn_buffer_read, buffer, online::kBufferString);
        // Reading a string moves the position past its closing null. A position beyond the
        // packet's size therefore means that the null was not part of the message.
        if (frame.call(fn_buffer_tell, buffer) > size) return Ignored(frame, socket, "a name without its end");
        const CValue kept = CValue(online::CutName(name.text()).c_str());
        // The name is stored after being cut, not as it arrived.
        for (ZMObjectBase* p : frame.with(player)) Var(p, v_iName) = kept;
    } else if (message != CValue(online::kMsgKeepAlive)) {
        return Ignored(frame, socket, "an unknown message id");
    }
    return frame.ret();
}

GameScript g_script("ServerReceivedData", &Script);

}  // namespace
