// obj_triangle: a large sample triangle caster that turns 0.2 degrees per step.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Defines the outline once, then turns it by passing image_angle to the collider after each
// increase, so the sprite and the shadow outline share one angle.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_triangle_Create_0, self, other);
    frame.line(1);
    frame.call(fn_uls_collider_define_shape_custom, 0, -128, 128, 128, -128, 128);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_triangle_Step_0, self, other);
    frame.line(1);
    // At 0.2 degrees a step a full turn takes 1800 steps; the turn is tied to steps, not to
    // elapsed time.
    Builtin(self, b_image_angle) += 0.2;
    frame.line(2);
    frame.call(fn_uls_collider_set_angle, Builtin(self, b_id).get(), Builtin(self, b_image_angle).get());
}

GameEvent g_create("obj_triangle", EVENT_CREATE, 0, &Create);
GameEvent g_step("obj_triangle", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
