// o_supercar_ground: a strip of the ride's road, moving left at 7 px per
// frame and jumping 512 px ahead once it has left the view.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// The room whose strips go when the ride is skipped.
constexpr int32_t kSkippableRoom = 9;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_supercar_ground_Create_0, self, other);
    frame.line(1);
    Var(self, v_hsp) = -7;
    Builtin(self, b_hspeed) = Var(self, v_hsp).get();
    frame.line(2);
    if (Builtin(self, b_room).get() == CValue(kSkippableRoom) && Global(gv_homerun_skip).get() > CValue(0))
        frame.call(fn_instance_destroy);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_supercar_ground_Step_0, self, other);
    frame.line(1);
    if (Builtin(self, b_x).get() < Global(gv_view_x).get() - CValue(128)) Builtin(self, b_x) += 512;
    Builtin(self, b_hspeed) = Global(gv_stop).get() == CValue(0) ? Var(self, v_hsp).get() : CValue(0);
}

GameEvent g_create("o_supercar_ground", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_supercar_ground", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
