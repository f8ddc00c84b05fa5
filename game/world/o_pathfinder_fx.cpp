// o_pathfinder_fx: one particle of a guide's trail; fades and shrinks to
// nothing in 20 steps and is gone on the next.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

// Create makes the particle opaque, and Step then lowers opacity and scale by 0.05 each, so 1
// reaches 0 after 20 steps. The two are tested separately, and whichever runs out first ends the
// particle.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_pathfinder_fx_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_pathfinder_fx_Step_0, self, other);
    frame.line(1);
    if (Builtin(self, b_image_alpha).get() <= CValue(0))
        frame.call(fn_instance_destroy);
    else
        Builtin(self, b_image_alpha) -= 0.05;
    frame.line(2);
    if (Builtin(self, b_image_xscale).get() <= CValue(0))
        frame.call(fn_instance_destroy);
    else
        Builtin(self, b_image_xscale) -= 0.05;
    frame.line(3);
    // Only the horizontal scale is counted down; copying it keeps the particle's proportions.
    Builtin(self, b_image_yscale) = Builtin(self, b_image_xscale).get();
}

GameEvent g_create("o_pathfinder_fx", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_pathfinder_fx", EVENT_STEP, 0, &Step);

}  // namespace
