// scr_fgobject_inint(): a foreground piece's set-up: a random still frame and
// mirror, and a drift of −14 px per step outside the stages and in the road
// stages.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Gives a foreground piece its random look and the fields that scr_fgobject_step counts down and
// reads on each step. The drift is stored twice, as the live speed and as the value to go back to
// after a stop.
constexpr double kDrift = -14;
constexpr double kCheckEvery = 30;

RValue ScrFgobjectInint(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fgobject_inint, self, other, argc, args);
    frame.line(1);
    Var(self, v_xx) = Builtin(self, b_x).get();
    frame.line(2);
    Builtin(self, b_image_speed) = 0;
    // irandom includes its upper bound, hence the minus 1: a sprite with 4 frames gets 0 to 3.
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    frame.line(3);
    Builtin(self, b_hspeed) = 0;
    Var(self, v_hspset) = 0;
    frame.line(4);
    const CValue room = Builtin(self, b_room).get();
    if (Global(gv_stage).get() == CValue(0) || room == CValue(rm::rm_stage_roboss) || room == CValue(rm::rm_stage_road) ||
        room == CValue(rm::rm_stage_techroad) || room == CValue(rm::rm_stage_ionRoad)) {
        Builtin(self, b_hspeed) = kDrift;
        // The step zeroes hspeed during a stop and reloads it from here, so a drift set in hspeed
        // alone would be lost on the next step.
        Var(self, v_hspset) = kDrift;
    }
    frame.line(5);
    Var(self, v_xx) = Builtin(self, b_x).get();
    // The step counts this down to 0 before it tests for the player, so the first test comes on
    // the 31st full update.
    Var(self, v_checol) = kCheckEvery;
    Var(self, v_mepla) = 0;
    // At 0 no update is skipped, so the first running step does its full work.
    Var(self, v_tstep) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fgobject_inint, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fgobject_inint) = Method_New(&ScrFgobjectInint);
    return frame.ret();
}

GameScript g_script("scr_fgobject_inint", &ScrFgobjectInint);
GameGlobalScript g_file("scr_fgobject_inint", 10, &FileInit);

}  // namespace
