// scr_move_random_step: one step of flying debris: it ends out of view, or on
// hitting solid ground (leaving its explosion and dust); otherwise it halves
// its speed once on each entry into water and spins.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_move_random_step, self, other, argc, args);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The ground test comes first: the engine's collision tests see nothing
    // for a destroyed instance, and a piece destroyed out of view still
    // leaves its explosion and dust when it lies in the ground.
    const bool inGround = frame.call(fn_place_meeting, x, y, obj::solid_ground).truth();
    frame.line(1);
    // A destroyed instance keeps running the rest of the call.
    if (frame.call(fn_scr_outofview) == CValue(1)) frame.call(fn_instance_destroy);
    frame.line(3);
    if (inGround) {
        frame.line(4);
        if (Var(self, v_explosion).get() == CValue(1)) frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion);
        frame.line(5);
        if (Var(self, v_staub).get() == CValue(1)) frame.call(fn_scr_create_depth, x, y, 100, obj::o_fx_staub);
        frame.line(6);
        frame.call(fn_instance_destroy);
        return frame.ret();
    }
    frame.line(9);
    if (frame.call(fn_place_meeting, x, y, obj::o_water).truth()) {
        frame.line(10);
        if (Var(self, v_waset).get() == CValue(0)) {
            frame.line(11);
            Builtin(self, b_vspeed) = frame.call(fn_round, Builtin(self, b_vspeed).get() * CValue(0.5));
            frame.line(12);
            Builtin(self, b_hspeed) = frame.call(fn_round, Builtin(self, b_hspeed).get() * CValue(0.5));
            frame.line(13);
            Var(self, v_waset) = 1;
        }
    } else {
        frame.line(16);
        Var(self, v_waset) = 0;
    }
    frame.line(18);
    Builtin(self, b_image_angle) += Var(self, v_rnda).get();
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_move_random_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_move_random_step) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_move_random_step", &Script);
GameGlobalScript g_file("scr_move_random_step", 10, &FileInit);

}  // namespace
