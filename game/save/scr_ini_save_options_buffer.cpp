// scr_ini_save_options_buffer(): starts the buffer save of the options (group "VANTOR_OPTIONS"); its id goes to saveido, its buffer to savebuffo.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/buffer_request.h"
#include "game/save/folder_names.h"

namespace {

GameVariable v_buffer("savebuffo");
GameVariable v_id("saveido");
GameVariable v_done("savedo");

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_save_options_buffer, self, other, argc, args);
    frame.line(1);
    const CValue slot = frame.call(fn_string, Global(gv_saveslot).get());
    const CValue stage = frame.call(fn_string, Global(gv_stage_id).get());
    (void)slot;
    (void)stage;
    BufferRequestTarget target{"VANTOR_OPTIONS", "OPTIONS", "VANTOR Options", "options.van"};
    frame.line(2);
    BufferRequest_Save(frame, target, fn_scr_ini_save_options, v_buffer, v_id, v_done);
    return frame.ret();
}

GameScript g_script("scr_ini_save_options_buffer", &Script);

}  // namespace
