// uls_set_shadow_color(alpha, colour): sets the shadow colour and its strength of every lighting controller.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Fills a four-element colour array on each obj::light_controller instance, in the order red,
// green, blue, strength. The script takes the strength first and the colour second, so the
// arguments do not follow the array order.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_uls_set_shadow_color, self, other, argc, args);
    frame.line(1);
    for (ZMObjectBase* it : frame.with(obj::light_controller)) {
        frame.line(2);
        Var(it, v_array_shadow_color)[3] = frame.arg(0);
        frame.line(3);
        // The factor is about 1/255 and turns a channel of 0 to 255 into 0 to 1: 128 becomes about
        // 0.502 and 255 about 0.9999998. The strength above is not scaled, so it must already be
        // in its final range.
        Var(it, v_array_shadow_color)[0] = frame.call(fn_colour_get_red, frame.arg(1)) * CValue(0.003921568);
        Var(it, v_array_shadow_color)[1] = frame.call(fn_colour_get_green, frame.arg(1)) * CValue(0.003921568);
        Var(it, v_array_shadow_color)[2] = frame.call(fn_colour_get_blue, frame.arg(1)) * CValue(0.003921568);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_uls_set_shadow_color, self, other, argc, args);
    frame.line(1);
    Global(gv_uls_set_shadow_color) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("uls_set_shadow_color", &Script);
GameGlobalScript g_file("uls_set_shadow_color", 10, &FileInit);

}  // namespace
