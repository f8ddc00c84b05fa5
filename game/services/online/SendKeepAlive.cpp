// SendKeepAlive(): the keep-alive message. When the send fails the host has
// gone: the client drops its socket and buffer, sends nothing more and the
// game starts over.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"
#include "game/services/online/online_protocol.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_SendKeepAlive, self, other, argc, args);
    frame.line(1);
    const CValue buff = Var(self, v_buff).get();
    if (buff < CValue(0)) return frame.ret();  // the connection is closed
    frame.call(fn_buffer_seek, buff, online::kSeekStart, 0);
    frame.call(fn_buffer_write, buff, online::kBufferS16, online::kMsgKeepAlive);
    frame.line(3);
    const CValue sent =
        frame.call(fn_network_send_packet, Var(self, v_client).get(), buff, frame.call(fn_buffer_tell, buff));
    frame.line(4);
    if (sent <= CValue(0)) {
        frame.line(5);
        frame.call(fn_network_destroy, Var(self, v_client).get());
        frame.call(fn_buffer_delete, buff);
        Var(self, v_client) = -1;
        Var(self, v_buff) = -1;
        frame.call(fn_game_restart);
    }
    return frame.ret();
}

GameScript g_script("SendKeepAlive", &Script);

}  // namespace
