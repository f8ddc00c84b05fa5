// uls_collider_define_shape_custom(x0, y0, x1, y1, ...): the caster's outline
// from local corner offsets (a trailing odd value is ignored), then placed.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Reads its arguments as x, y pairs and stores them as the caller's local outline, replacing any
// earlier one, then has scr_update_corners work out the room positions. Offsets are meant for the
// unscaled, unturned caster, because scale and angle are applied in that last step.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_uls_collider_define_shape_custom, self, other, argc, args);
    frame.line(1);
    // Whole division drops an unpaired value: 8 or 9 arguments give 4 corners, and fewer than 2
    // give an empty outline.
    const int32_t n = frame.argc() / 2;
    frame.line(2);
    CValue corners = frame.call(fn_array_create, n, 0);
    frame.line(3);
    for (int32_t i = 0; i < n; ++i) {
        CValue corner = frame.call(fn_array_create, 4, 0);
        // Corner i takes arguments 2i and 2i + 1, so corner 2 reads 4 and 5. Slots 0 and 1 stay 0
        // until the outline is placed.
        corner[2] = frame.arg(2 * i);
        corner[3] = frame.arg(2 * i + 1);
        corners[i] = corner;
    }
    Var(self, v_corners) = corners;
    frame.line(4);
    frame.call(fn_scr_update_corners);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_uls_collider_define_shape_custom, self, other, argc, args);
    frame.line(1);
    Global(gv_uls_collider_define_shape_custom) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("uls_collider_define_shape_custom", &Script);
GameGlobalScript g_file("uls_collider_define_shape_custom", 10, &FileInit);

}  // namespace
