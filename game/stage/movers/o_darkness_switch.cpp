// o_darkness_switch: a zone that sets the room's darkness, thunder and rain
// once each time the player enters it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Holds three target values and compares them with the globals on the first step that finds the
// player inside, writing those that differ. v_changed latches that visit, so later changes to the
// globals stand until the player has left and come back. A target of -1 leaves thunder or rain
// alone; darkness has no such value and is applied on every entry.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_darkness_switch_Create_0, self, other);
    frame.line(1);
    Var(self, v_dkn) = 1;
    Var(self, v_tnd) = -1;
    Var(self, v_rai) = -1;
    Var(self, v_changed) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_darkness_switch_Step_0, self, other);
    frame.line(1);
    if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        Var(self, v_changed) = 0;
        return;
    }
    if (Var(self, v_changed).get() != CValue(0)) return;
    frame.line(2);
    const CValue dkn = Var(self, v_dkn).get();
    if (Global(gv_darkness).get() != dkn) Global(gv_darkness) = dkn;
    const CValue tnd = Var(self, v_tnd).get();
    if (tnd != CValue(-1) && Global(gv_thunder).get() != tnd) Global(gv_thunder) = tnd;
    frame.line(3);
    const CValue rai = Var(self, v_rai).get();
    const CValue rain = Global(gv_rain).get();
    if (rai != CValue(-1) && rain != rai) {
        // v_rainset is cleared only when rain starts from nothing: going from 0 to 2 resets it on
        // the control object, going from 1 to 2 does not.
        if (rai > rain && rain == CValue(0) && frame.call(fn_scrInstanceExists, obj::o_control).truth())
            for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_rainset) = 0;
        Global(gv_rain) = rai;
    }
    Var(self, v_changed) = 1;
}

GameEvent g_create("o_darkness_switch", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_darkness_switch", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
