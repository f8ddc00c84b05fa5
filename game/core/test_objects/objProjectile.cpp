// objProjectile: a debug projectile that flies straight (at a random angle,
// or diagonally while the debug level is raised) and shows its speed,
// direction and speed components beside itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/test_objects/folder_names.h"

namespace {

// Create sets the motion once and Draw only reads it back; the runtime moves the instance in
// between. In GameMaker direction with speed and hspeed with vspeed describe the same motion, and
// setting one pair updates the other, so Draw can show all four values whichever branch ran.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objProjectile_Create_0, self, other);
    frame.line(1);
    if (Global(gv_zdebug).get() == CValue(0)) {
        frame.line(2);
        // irandom includes its upper bound, so this gives whole degrees from 0 to 359; 360 would
        // count direction 0 twice.
        Builtin(self, b_direction) = frame.call(fn_irandom, 359);
        frame.line(3);
        Builtin(self, b_speed) = 1;
    } else {
        frame.line(5);
        // Neither component can be 0, so the flight takes one of four diagonals, at a speed of
        // about 1.41 instead of 1.
        Builtin(self, b_vspeed) = frame.call(fn_choose, -1, 1);
        frame.line(6);
        Builtin(self, b_hspeed) = frame.call(fn_choose, -1, 1);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objProjectile_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    frame.call(fn_draw_set_colour, 16777215);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    frame.call(fn_draw_text_pixel, Builtin(self, b_speed).get(), x, y - CValue(24), 1, 1, 16777215, 1, 0, 0);
    frame.line(4);
    frame.call(fn_draw_text_pixel, Builtin(self, b_direction).get(), x, y - CValue(16), 1, 1, 16777215, 1, 0, 0);
    frame.line(5);
    // Both components share the row 8 above the object, 4 to each side.
    frame.call(fn_draw_text_pixel, Builtin(self, b_hspeed).get(), x - CValue(4), y - CValue(8), 1, 1, 16777215, 1, 0,
               0);
    frame.line(6);
    frame.call(fn_draw_text_pixel, Builtin(self, b_vspeed).get(), x + CValue(4), y - CValue(8), 1, 1, 16777215, 1, 0,
               0);
}

GameEvent g_create("objProjectile", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objProjectile", EVENT_DRAW, 0, &Draw);

}  // namespace
