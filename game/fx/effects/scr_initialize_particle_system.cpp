// scr_initialize_particle_system(): makes the glowing orange-to-cream dust
// motes of the lit parts of a room and keeps the type in the caller.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Builds one GameMaker particle type and stores its id on the calling instance, then sets its look
// and motion through that id. It only defines the type; nothing is emitted here, so an emitter
// elsewhere has to use the stored id. The type is a global resource that does not go away with the
// instance, which makes the id the handle needed to destroy it.
constexpr int kOrange = 4235519;
constexpr int pt_shape_sphere = 7;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_initialize_particle_system, self, other, argc, args);
    frame.line(1);
    Var(self, v_part_dust_light) = frame.call(fn_part_type_create);
    const CValue t = Var(self, v_part_dust_light).get();
    frame.line(2);
    frame.call(fn_part_type_shape, t, pt_shape_sphere);
    frame.line(3);
    // The last two arguments are growth per step and random wiggle; at 0 a mote keeps the size it
    // was born with.
    frame.call(fn_part_type_size, t, 0.001, 0.055, 0, 0);
    frame.line(4);
    frame.call(fn_part_type_color3, t, kOrange, frame.call(fn_make_colour_rgb, 255, 242, 186), kOrange);
    frame.line(5);
    // Alpha starts and ends at 0, so motes fade in and out rather than popping at either end of
    // their life.
    frame.call(fn_part_type_alpha3, t, 0, 0.95, 0);
    frame.line(6);
    frame.call(fn_part_type_life, t, 330, 580);
    frame.line(7);
    frame.call(fn_part_type_blend, t, true);
    frame.line(8);
    // GameMaker angles run anticlockwise from 0 at the right, so 250 to 360 covers from just left
    // of straight down round to the right.
    frame.call(fn_part_type_direction, t, 250, 360, 0, 0.2);
    frame.line(9);
    // Speed grows by 0.000004 a step, which over the longest life of 580 steps adds only about
    // 0.0023; the wiggle of 0.004 is the more visible change.
    frame.call(fn_part_type_speed, t, 0.012, 0.5, 0.000004, 0.004);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_initialize_particle_system, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_initialize_particle_system) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_initialize_particle_system", &Script);
GameGlobalScript g_file("scr_initialize_particle_system", 10, &FileInit);

}  // namespace
