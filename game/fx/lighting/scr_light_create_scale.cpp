// scr_light_create_scale(sprite, x, y, xscale, yscale, colour): a sprite light
// scaled on each axis; white keeps the light's own colour. Returns its id.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Creates an o_fx_light at the given point, then enters the new instance to set its sprite, an
// optional colour and a separate scale for each axis. The id returned is the handle that
// scr_light_step, scr_light_step_ext and scr_light_destroy take as their first argument.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_light_create_scale, self, other, argc, args);
    frame.line(1);
    const CValue light = frame.call(fn_scr_create_depth, frame.arg(1), frame.arg(2), -38000, obj::o_fx_light);
    for (ZMObjectBase* it : frame.with(light)) {
        frame.line(2);
        Builtin(it, b_sprite_index) = frame.arg(0);
        frame.line(3);
        // 16777215 is white (255, 255, 255) and serves as the "no tint" value, so a caller cannot
        // force a light to white through this argument. For any other colour the light's own is
        // replaced.
        if (frame.arg(5) != CValue(16777215)) Var(it, v_blendcolor) = frame.arg(5);
        frame.line(4);
        // The axes are independent: 2 and 1 give a light stretched to twice its width at normal
        // height.
        Builtin(it, b_image_xscale) = frame.arg(3);
        Builtin(it, b_image_yscale) = frame.arg(4);
    }
    frame.line(5);
    return frame.ret(light);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_light_create_scale, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_light_create_scale) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_light_create_scale", &Script);
GameGlobalScript g_file("scr_light_create_scale", 10, &FileInit);

}  // namespace
