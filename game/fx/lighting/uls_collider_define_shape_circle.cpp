// uls_collider_define_shape_circle(radius [, precision]): the caster's outline
// as a regular polygon of 4 to 100 corners (20 by default) running clockwise
// from the left, then placed.
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Turns a radius into corner offsets spaced evenly around the caster's origin, stores them as the
// caller's outline and has scr_update_corners compute the room positions. Each corner holds four
// numbers: slots 2 and 3 are the local offset written here, slots 0 and 1 the room position filled
// in by that last call.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_uls_collider_define_shape_circle, self, other, argc, args);
    frame.line(1);
    const CValue radius = frame.arg(0);
    const double precision = frame.argc() > 1 ? frame.arg(1).real() : 0.2;
    frame.line(2);
    // The clamp keeps the count between 4 and 100: precision 0 gives 4 corners, 0.2 gives 20 and 5
    // gives 100.
    const double n = 100 * std::min(1.0, std::max(0.04, precision));
    frame.line(3);
    CValue corners = frame.call(fn_array_create, n, 0);
    frame.line(4);
    for (int32_t i = 0; CValue(i) < CValue(n); ++i) {
        CValue corner = frame.call(fn_array_create, 4, 0);
        // Starts at 180 degrees, the left, and steps down. With 20 corners the step is 18: i = 0
        // gives 540, wrapped to 180; i = 1 gives 162; i = 10 gives 0. The added 360 keeps the
        // value positive for every corner.
        const double angle = std::fmod(180 + (360 - i * (360 / n)), 360);
        corner[2] = frame.call(fn_lengthdir_x, radius, angle);
        corner[3] = frame.call(fn_lengthdir_y, radius, angle);
        corners[i] = corner;
    }
    // The outline must be stored before the next call, which reads it back from the instance.
    Var(self, v_corners) = corners;
    frame.line(5);
    frame.call(fn_scr_update_corners);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_uls_collider_define_shape_circle, self, other, argc, args);
    frame.line(1);
    Global(gv_uls_collider_define_shape_circle) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("uls_collider_define_shape_circle", &Script);
GameGlobalScript g_file("uls_collider_define_shape_circle", 10, &FileInit);

}  // namespace
