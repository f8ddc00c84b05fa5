// o_stage_liane: a hanging vine that swings while the player moves through it and stops at the end of each swing.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"
#include "game/fx/plant_sway.h"

namespace {

// Picks a random starting frame, then lets Draw turn the player's movement into v_ispeed: 1 on a
// touch, 0 while the player is not moving. That write comes after the Due check, which ends most
// of the handler early, and before Sway runs on the same instance. AnimationEnd zeroes image_speed
// whenever a swing finishes.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_liane_Create_0, self, other);
    frame.line(1);
    Var(self, v_ispeed) = 0;
    Var(self, v_checkcd) = 10;
    // irandom includes its upper bound, hence the minus 1: with 8 frames this draws 0 to 7.
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_liane_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (!plant_sway::Due(self)) return;
    frame.line(3);
    if (plant_sway::PlayerMoves()) {
        // A moving player who misses the vine leaves v_ispeed as it was.
        if (plant_sway::Touched(frame, self)) Var(self, v_ispeed) = 1;
    } else {
        Var(self, v_ispeed) = 0;
    }
    frame.line(4);
    plant_sway::Sway(self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_liane_Other_7, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
}

GameEvent g_create("o_stage_liane", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_liane", EVENT_DRAW, 0, &Draw);
GameEvent g_end("o_stage_liane", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
