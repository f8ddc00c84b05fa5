// uls_set_general_light_intensity(intensity): sets the alpha with which the light composite is added of every lighting controller.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Copies the argument unchanged into each obj::light_controller instance, with no clamping, so the
// caller is responsible for the range. When no controller exists the loop body does not run and
// the value is stored nowhere. FileInit additionally exposes Script through a global as a method
// value.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_uls_set_general_light_intensity, self, other, argc, args);
    frame.line(1);
    for (ZMObjectBase* it : frame.with(obj::light_controller)) {
        frame.line(2);
        Var(it, v_final_light_alpha) = frame.arg(0);
    }
    // Returns no value, so callers cannot read the old alpha from the result.
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_uls_set_general_light_intensity, self, other, argc, args);
    frame.line(1);
    Global(gv_uls_set_general_light_intensity) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("uls_set_general_light_intensity", &Script);
GameGlobalScript g_file("uls_set_general_light_intensity", 10, &FileInit);

}  // namespace
