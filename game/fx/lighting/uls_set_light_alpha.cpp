// uls_set_light_alpha(light, value): sets the alpha and the base alpha the animation scales of every light the target denotes.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Sets two alphas on each instance that the first argument resolves to: the one the instance is
// drawn with and the stored base value. Both must change together, or an animation scaling the
// base would bring the old alpha back.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_uls_set_light_alpha, self, other, argc, args);
    frame.line(1);
    for (ZMObjectBase* it : frame.with(frame.arg(0))) {
        frame.line(2);
        Builtin(it, b_image_alpha) = frame.arg(1);
        frame.line(3);
        // Reads the alpha back instead of reusing the argument, so the base matches what the
        // builtin holds.
        Var(it, v_image_initial_alpha) = Builtin(it, b_image_alpha).get();
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_uls_set_light_alpha, self, other, argc, args);
    frame.line(1);
    Global(gv_uls_set_light_alpha) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("uls_set_light_alpha", &Script);
GameGlobalScript g_file("uls_set_light_alpha", 10, &FileInit);

}  // namespace
