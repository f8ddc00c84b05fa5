// Stand-in for scr_initialize_particle_system(): makes the light-dust particle
// type of the calling instance (its part_dust_light) with default settings.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_part_type_create("part_type_create");
GameVariable v_part_dust_light("part_dust_light");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_initialize_particle_system", self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_part_dust_light) = frame.call(fn_part_type_create);
    return frame.ret();
}

GameScript g_script("scr_initialize_particle_system", &Script);

}  // namespace
