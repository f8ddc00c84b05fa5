// scr_ini_load_buffer_create(): resets a save-slot button's summary-request
// state: no slot (vav -1), no buffers (-99), no request ids (-77), and the
// first stage room as the room it continues in.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_load_buffer_create, self, other, argc, args);
    frame.line(1);
    Var(self, v_vav) = -1;
    for (int32_t i = 4; i >= 0; --i) Var(self, v_loadbuff_temp)[i] = -99;
    for (int32_t i = 4; i >= 0; --i) Var(self, v_loadid_temp)[i] = -77;
    Var(self, v_stage_nex) = rm::rm_stage_start;
    return frame.ret();
}

GameScript g_script("scr_ini_load_buffer_create", &Script);

}  // namespace
