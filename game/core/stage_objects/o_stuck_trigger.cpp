// o_stuck_trigger: counts the steps the player spends on it; after twenty
// seconds in all, in the Storage Hub stage, it opens the inventory on the
// skills tab for a player without skill 67 while nothing else is open.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/stage_objects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stuck_trigger_Create_0, self, other);
    frame.line(1);
    Var(self, v_stuck) = 0;
    Var(self, v_stuck_max) = CValue(20) * Builtin(self, b_room_speed).get();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stuck_trigger_Step_0, self, other);
    frame.line(1);
    if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
        return;
    frame.line(2);
    if (Var(self, v_stuck).get() < Var(self, v_stuck_max).get()) {
        Var(self, v_stuck) += 1;
    } else if (Builtin(self, b_room).get() == CValue(rm::rm_stage_cave)) {
        frame.line(5);
        if (Global(gv_scorecap).get() == CValue(0) && Global(gv_pause).get() == CValue(0) &&
            Global(gv_skill).get()[67] == CValue(0) && Global(gv_inventory).get() == CValue(0))
            Global(gv_inventory) = 2;
    }
}

GameEvent g_create("o_stuck_trigger", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stuck_trigger", EVENT_STEP, 0, &Step);

}  // namespace
