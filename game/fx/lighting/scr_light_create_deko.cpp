// scr_light_create_deko(sprite, x, y, scale, colour): a decoration light
// (o_fx_light_deko) with the given sprite, scale and colour. Returns its id.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Creates a decoration light at the given point through scr_create_depth, then enters the new
// instance to overwrite its sprite, colour and scale, and hands its id back to the caller. The
// settings are written after creation, so they replace whatever values the instance started with.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_light_create_deko, self, other, argc, args);
    frame.line(1);
    const CValue light = frame.call(fn_scr_create_depth, frame.arg(1), frame.arg(2), -38000, obj::o_fx_light_deko);
    for (ZMObjectBase* it : frame.with(light)) {
        frame.line(2);
        Builtin(it, b_sprite_index) = frame.arg(0);
        frame.line(3);
        // The colour is written whatever its value, white included, unlike scr_light_create_scale,
        // where white means no change.
        Var(it, v_blendcolor) = frame.arg(4);
        frame.line(4);
        // One argument feeds both axes, so the sprite keeps its proportions: 2 doubles the width
        // and the height.
        Builtin(it, b_image_xscale) = frame.arg(3);
        frame.line(5);
        Builtin(it, b_image_yscale) = frame.arg(3);
    }
    frame.line(6);
    return frame.ret(light);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_light_create_deko, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_light_create_deko) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_light_create_deko", &Script);
GameGlobalScript g_file("scr_light_create_deko", 10, &FileInit);

}  // namespace
