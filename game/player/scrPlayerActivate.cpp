// scrPlayerActivate: 1 when the player stands on the asking instance and presses up, while
// the game runs and the stage camera rests; else 0.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrPlayerActivate, self, other, argc, args);
    frame.line(1);
    if (Global(gv_pause).get() + Global(gv_stop).get() != CValue(0) ||
        Global(gv_stage_camx).get() + Global(gv_stage_camy).get() != CValue(0))
        return frame.ret(0);
    frame.line(3);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth() &&
        Global(gv_move_up).get() > CValue(0))
        return frame.ret(1);
    return frame.ret(0);
}

GameScript g_script("scrPlayerActivate", &Script);

}  // namespace
