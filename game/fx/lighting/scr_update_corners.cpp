// scr_update_corners(): recomputes the room position of every corner of the
// caster's outline from its local offset and the instance's scale, rotation
// and position, in single precision as the engine's matrices are.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

constexpr float kDegToRad = 0.017453292f;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_update_corners, self, other, argc, args);
    frame.line(1);
    CValue corners = Var(self, v_corners).get();
    const int32_t n = corners.length();
    frame.line(2);
    // Scale, then a counter-clockwise turn on the screen, then the move to (x, y).
    const float sx = float(Builtin(self, b_image_xscale).get().real());
    const float sy = float(Builtin(self, b_image_yscale).get().real());
    const float a = float(Builtin(self, b_image_angle).get().real()) * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    const float m0 = sx * c, m1 = sx * -s, m4 = sy * s, m5 = sy * c;
    const float tx = float(Builtin(self, b_x).get().real());
    const float ty = float(Builtin(self, b_y).get().real());
    frame.line(6);
    for (int32_t i = 0; i < n; ++i) {
        CValue corner = corners[i];
        const float lx = float(corner[2].get().real());
        const float ly = float(corner[3].get().real());
        corner[0] = double(lx * m0 + ly * m4 + tx);
        corner[1] = double(lx * m1 + ly * m5 + ty);
        corners[i] = corner;
    }
    Var(self, v_corners) = corners;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_update_corners, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_update_corners) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_update_corners", &Script);
GameGlobalScript g_file("scr_update_corners", 10, &FileInit);

}  // namespace
