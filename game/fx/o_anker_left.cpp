// o_anker_left: the left edge of a boss arena; in room 33 it keeps left of the view's left edge.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_anker_left_Create_0, self, other);
    frame.line(1);
    Var(self, v_adir) = 1;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_mo_dist_set) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_anker_left_Step_0, self, other);
    frame.line(1);
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_tech)) return;
    frame.line(2);
    Builtin(self, b_x) = frame.call(fn_clamp, Builtin(self, b_x).get(), Var(self, v_xx).get(), Global(gv_view_x).get());
}

GameEvent g_create("o_anker_left", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_anker_left", EVENT_STEP, 0, &Step);

}  // namespace
