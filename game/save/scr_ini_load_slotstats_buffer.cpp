// scr_ini_load_slotstats_buffer(): in a save-slot button, starts the buffer
// load of its slot file for the summary; the buffer and the request id go to
// element vav of its loadbuff_temp and loadid_temp.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/buffer_request.h"
#include "game/save/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_load_slotstats_buffer, self, other, argc, args);
    frame.line(1);
    const int32_t slot = Var(self, v_vav).get().toInt();
    if (slot < 0) return frame.ret();
    const CValue buffer = BufferRequest_NewBuffer(frame);
    Var(self, v_loadbuff_temp)[slot] = buffer;
    frame.line(2);
    const BufferRequestTarget target{"VANTOR_SAVE", CValue("SLOT") + frame.call(fn_string, slot), CValue(),
                                     Var(self, v_filename).get()};
    Var(self, v_loadid_temp)[slot] = BufferRequest_QueueLoad(frame, target, buffer);
    return frame.ret();
}

GameScript g_script("scr_ini_load_slotstats_buffer", &Script);

}  // namespace
