// objLightColMove: a 16-pixel square caster that places its outline again
// every step it stands away from where it was made; it goes when the room has
// no lighting controller.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/caster_checks.h"
#include "game/fx/lighting/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightColMove_Create_0, self, other);
    frame.line(1);
    Var(self, v_anchorX) = Builtin(self, b_x).get();
    Var(self, v_anchorY) = Builtin(self, b_y).get();
    frame.line(2);
    caster_centred_square(frame, 8);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightColMove_Step_0, self, other);
    frame.line(1);
    if (Builtin(self, b_x).get() != Var(self, v_anchorX).get() || Builtin(self, b_y).get() != Var(self, v_anchorY).get())
        frame.call(fn_scr_update_corners);
    frame.line(2);
    caster_controller_check(frame);
}

GameEvent g_create("objLightColMove", EVENT_CREATE, 0, &Create);
GameEvent g_step("objLightColMove", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
