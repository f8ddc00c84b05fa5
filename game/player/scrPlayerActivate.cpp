// scrPlayerActivate: 1 when the player stands on the asking instance and presses up, while
// the game runs and the stage camera rests; else 0.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_pause("pause");
GameVariable v_stop("stop");
GameVariable v_stage_camx("stage_camx");
GameVariable v_stage_camy("stage_camy");
GameVariable v_move_up("move_up");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrPlayerActivate", self, other, result, argc, argv);
    frame.line(1);
    if (Global(v_pause).get() + Global(v_stop).get() != CValue(0) ||
        Global(v_stage_camx).get() + Global(v_stage_camy).get() != CValue(0))
        return frame.ret(0);
    frame.line(3);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth() &&
        Global(v_move_up).get() > CValue(0))
        return frame.ret(1);
    return frame.ret(0);
}

GameScript g_script("scrPlayerActivate", &Script);

}  // namespace
