// scr_ini_load_buffer(): starts the buffer load of the current slot (group "VANTOR_SAVE"); its id goes to loadid, its buffer to loadbuff.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/buffer_request.h"
#include "game/save/folder_names.h"

namespace {

GameVariable v_buffer("loadbuff");
GameVariable v_id("loadid");
GameVariable v_done("loaded");

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_load_buffer, self, other, argc, args);
    frame.line(1);
    const CValue slot = frame.call(fn_string, Global(gv_saveslot).get());
    const CValue stage = frame.call(fn_string, Global(gv_stage_id).get());
    (void)slot;
    (void)stage;
    BufferRequestTarget target{"VANTOR_SAVE", CValue("SLOT") + slot, CValue("VANTOR Save Slot ") + slot, frame.call(fn_scr_ini_file, Global(gv_saveslot).get())};
    frame.line(2);
    BufferRequest_Load(frame, target, v_buffer, v_id, v_done);
    return frame.ret();
}

GameScript g_script("scr_ini_load_buffer", &Script);

}  // namespace
