// uls_set_particle_enable(enable): switches the light dust; off also frees the dust surface of every lighting controller.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Stores the switch on each obj::light_controller instance and, when it is off, releases that
// instance's dust surface at once instead of leaving it allocated. Switching on only sets the
// variable; no surface is made here.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_uls_set_particle_enable, self, other, argc, args);
    frame.line(1);
    for (ZMObjectBase* it : frame.with(obj::light_controller)) {
        frame.line(2);
        Var(it, v_particle_layer) = frame.arg(0);
        frame.line(3);
        // The comparison comes first, so the surface is not even looked up while the dust stays
        // on.
        if (Var(it, v_particle_layer).get() == CValue(false) &&
            frame.call(fn_surface_exists, Var(it, v_surf_particles).get()).truth()) {
            frame.call(fn_surface_free, Var(it, v_surf_particles).get());
            // Clears the handle, because GameMaker can give a freed surface's number to a new one.
            Var(it, v_surf_particles) = -1;
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_uls_set_particle_enable, self, other, argc, args);
    frame.line(1);
    Global(gv_uls_set_particle_enable) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("uls_set_particle_enable", &Script);
GameGlobalScript g_file("uls_set_particle_enable", 10, &FileInit);

}  // namespace
