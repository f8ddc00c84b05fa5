// objWaldGras: grass swaying slowly that sways at full speed for good once the player moves through it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"
#include "game/fx/plant_sway.h"

namespace {

// Starts each tuft on a random frame with its own slow v_ispeed, so neighbours do not sway in
// unison. Draw paints first, then stops early unless plant_sway::Due allows a check, and ends with
// Sway on the current state. AnimationEnd puts back the sprite remembered in v_isprite.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objWaldGras_Create_0, self, other);
    frame.line(1);
    Var(self, v_ispeed) = frame.call(fn_random_range, 0.1, 0.2);
    Var(self, v_checkcd) = 0;
    Var(self, v_isprite) = spr::spr_731;
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objWaldGras_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (!plant_sway::Due(self)) return;
    frame.line(3);
    if (plant_sway::PlayerMoves()) {
        // No branch lowers v_ispeed again, so one touch by a moving player keeps it at 1.
        if (plant_sway::Touched(frame, self)) Var(self, v_ispeed) = 1;
    }
    frame.line(4);
    plant_sway::Sway(self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objWaldGras_Other_7, self, other);
    frame.line(1);
    // Reading the variable instead of a fixed sprite lets a changed v_isprite show from the next
    // animation end.
    Builtin(self, b_sprite_index) = Var(self, v_isprite).get();
}

GameEvent g_create("objWaldGras", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objWaldGras", EVENT_DRAW, 0, &Draw);
GameEvent g_end("objWaldGras", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
