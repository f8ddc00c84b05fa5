// scr_ini_save_map_buffer(): starts the buffer save of the current stage's fog (group "VANTOR_MAP", one file per stage); its id goes to saveidm, its buffer to savebuffm.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/buffer_request.h"
#include "game/save/folder_names.h"

namespace {

GameVariable v_buffer("savebuffm");
GameVariable v_id("saveidm");
GameVariable v_done("savedm");

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_save_map_buffer, self, other, argc, args);
    frame.line(1);
    const CValue slot = frame.call(fn_string, Global(gv_saveslot).get());
    const CValue stage = frame.call(fn_string, Global(gv_stage_id).get());
    (void)slot;
    (void)stage;
    BufferRequestTarget target{"VANTOR_MAP", CValue("MAP") + stage, "VANTOR Map", CValue("iMapFog") + stage + CValue(".ini")};
    frame.line(2);
    BufferRequest_Save(frame, target, fn_scr_ini_save_map, v_buffer, v_id, v_done);
    return frame.ret();
}

GameScript g_script("scr_ini_save_map_buffer", &Script);

}  // namespace
