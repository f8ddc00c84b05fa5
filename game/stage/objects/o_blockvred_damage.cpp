// o_blockvred_damage: the flash a red virtual-reality block leaves where it
// hurt the player, fading out over 40 frames.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Starts fully opaque on a fixed frame; Step then lowers the alpha until the flash removes itself.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blockvred_damage_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_alpha) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blockvred_damage_Step_0, self, other);
    frame.line(1);
    // From 1, forty steps of 0.025 bring the alpha to about 0, and a later step destroys the
    // flash. Testing with <= rather than equality matters, since rounding may carry the sum just
    // past zero.
    if (Builtin(self, b_image_alpha).get() <= CValue(0))
        frame.call(fn_instance_destroy);
    else
        Builtin(self, b_image_alpha) -= 0.025;
}

GameEvent g_create("o_blockvred_damage", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_blockvred_damage", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
