// uls_set_blur_intensity(intensity): sets the blur strength; 0 also frees the blur surface of every lighting controller.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Gives each obj::light_controller instance the new strength and, in the same pass, releases its
// blur surface when the argument is 0. FileInit also stores Script in a global as a method value,
// beside the registration by name.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_uls_set_blur_intensity, self, other, argc, args);
    frame.line(1);
    for (ZMObjectBase* it : frame.with(obj::light_controller)) {
        frame.line(2);
        Var(it, v_blur_effect_intensity) = frame.arg(0);
        frame.line(3);
        // The exists test guards the free, since the handle may name no live surface. A strength
        // such as 0.5 stops at the first test and keeps the surface.
        if (frame.arg(0) == CValue(0) && frame.call(fn_surface_exists, Var(it, v_surf_aux_blur).get()).truth())
            frame.call(fn_surface_free, Var(it, v_surf_aux_blur).get());
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_uls_set_blur_intensity, self, other, argc, args);
    frame.line(1);
    Global(gv_uls_set_blur_intensity) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("uls_set_blur_intensity", &Script);
GameGlobalScript g_file("uls_set_blur_intensity", 10, &FileInit);

}  // namespace
