// scr_light_animation(): the calling light's flicker: the radius swings
// between 90 % and 100 % of its base, the alpha between 70 % and 100 % of its
// base, each phased by the light's start position.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_light_animation, self, other, argc, args);
    frame.line(1);
    const double time = Builtin(self, b_current_time).get().real();
    Var(self, v_light_radius) =
        Var(self, v_light_initial_radius).get() *
        CValue(std::cos(time * 0.0012 + Builtin(self, b_xstart).get().real()) * 0.05 + 0.95);
    frame.line(2);
    Builtin(self, b_image_alpha) =
        Var(self, v_image_initial_alpha).get() *
        CValue(std::sin(time * 0.0006 + Builtin(self, b_ystart).get().real()) * 0.15 + 0.85);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_light_animation, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_light_animation) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_light_animation", &Script);
GameGlobalScript g_file("scr_light_animation", 10, &FileInit);

}  // namespace
