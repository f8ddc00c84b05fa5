// objFakeSnake: a harmless snake figure (or a shield or tail piece) drifting
// left and up, holding during a stop, gone past the room's left or top edge.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Sets the figure drifting in Create and does the rest in Draw: choose the sprite, draw it, remove
// it once it is far enough out, and set the speeds for the next move. Removal needs x or y below
// -100, which leaves room for the sprite to slide fully off first.
constexpr double kGone = -100;
constexpr double kTailAngle = 333;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objFakeSnake_Create_0, self, other);
    frame.line(1);
    Var(self, v_iShield) = 0;
    Var(self, v_iTail) = 0;
    Builtin(self, b_hspeed) = -1;
    Builtin(self, b_vspeed) = -0.25;
    Builtin(self, b_image_speed) = 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objFakeSnake_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_iShield).get() > CValue(0)) Builtin(self, b_sprite_index) = spr::snake_head_shield;
    // Tested on each draw, so a flag set after Create still takes effect. The tail comes second
    // and wins if both flags are set.
    if (Var(self, v_iTail).get().truth()) {
        Builtin(self, b_sprite_index) = spr::snake_tail;
        Builtin(self, b_image_angle) = kTailAngle;
    }
    frame.line(2);
    frame.call(fn_draw_self);
    frame.line(3);
    if (Builtin(self, b_x).get() < CValue(kGone) || Builtin(self, b_y).get() < CValue(kGone))
        frame.call(fn_instance_destroy);
    frame.line(4);
    const bool stopped = Global(gv_stop).get() != CValue(0);
    // The built-in speeds carry the figure along by themselves, so they are rewritten on each
    // draw: zero holds it, and the drift returns on the first draw after the stop.
    Builtin(self, b_hspeed) = stopped ? 0 : -1;
    Builtin(self, b_vspeed) = stopped ? 0 : -0.2;
    Builtin(self, b_image_speed) = stopped ? 0 : 1;
}

GameEvent g_create("objFakeSnake", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objFakeSnake", EVENT_DRAW, 0, &Draw);

}  // namespace
