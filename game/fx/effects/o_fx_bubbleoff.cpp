// o_fx_bubbleoff: the burst of the player's shield bubble, at the player,
// growing from scale 1 to 2 while it fades over 20 steps.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Plays a short grow-and-fade at the player's position, with image_alpha as its clock. Create
// overwrites the position the instance was made at with the player's, then starts the sound. Step
// does not follow the player afterwards and does not look at gv_stop.
constexpr int kBurstSound = 110;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_bubbleoff_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_x) = Global(gv_playerx).get();
    frame.line(2);
    Builtin(self, b_y) = Global(gv_playery).get() - CValue(14);
    frame.line(3);
    Builtin(self, b_image_alpha) = 1;
    Builtin(self, b_image_xscale) = 1;
    Builtin(self, b_image_yscale) = Builtin(self, b_image_xscale).get();
    frame.line(6);
    frame.call(fn_scr_sfx, kBurstSound);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_bubbleoff_Step_0, self, other);
    frame.line(1);
    // Each step trades 0.05 of alpha for 0.05 of scale, so halfway through, alpha is 0.5 and scale
    // 1.5. The instance goes on the step after alpha has run out.
    if (Builtin(self, b_image_alpha).get() > CValue(0)) {
        Builtin(self, b_image_alpha) = Builtin(self, b_image_alpha).get() - CValue(0.05);
        Builtin(self, b_image_xscale) = Builtin(self, b_image_xscale).get() + CValue(0.05);
        // Copying the x scale keeps the burst in proportion.
        Builtin(self, b_image_yscale) = Builtin(self, b_image_xscale).get();
    } else {
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_fx_bubbleoff", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_bubbleoff", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
