// SendName(name): the name message, sent on the calling client's socket from
// its message buffer (a grow buffer, so a name of any length goes out whole).
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"
#include "game/services/online/online_protocol.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_SendName, self, other, argc, args);
    frame.line(1);
    const CValue buff = Var(self, v_buff).get();
    if (buff < CValue(0)) return frame.ret();  // the connection is closed
    frame.call(fn_buffer_seek, buff, online::kSeekStart, 0);
    frame.line(2);
    frame.call(fn_buffer_write, buff, online::kBufferS16, online::kMsgName);
    frame.call(fn_buffer_write, buff, online::kBufferString, frame.arg(0));
    frame.line(4);
    frame.call(fn_network_send_packet, Var(self, v_client).get(), buff, frame.call(fn_buffer_tell, buff));
    return frame.ret();
}

GameScript g_script("SendName", &Script);

}  // namespace
