// o_stage_loot_empty: the empty chest that stands where a chest was looted;
// a big one shows the big empty sprite. It falls onto the ground below it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_loot_empty_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.1;
    Var(self, v_loot) = 0;
    Var(self, v_active) = 0;
    Var(self, v_sBig) = 0;
    frame.line(2);
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_loot_empty_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Var(self, v_sBig).get() > CValue(0) && Builtin(self, b_sprite_index).get() != CValue(spr::chest_big_empty))
        Builtin(self, b_sprite_index) = spr::chest_big_empty;
    frame.line(3);
    if (Global(gv_stop).get() == CValue(0)) frame.call(fn_scr_move_gravity);
}

GameEvent g_create("o_stage_loot_empty", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_loot_empty", EVENT_STEP, 0, &Step);

}  // namespace
