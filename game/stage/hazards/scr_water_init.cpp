// scr_water_init: set-up of a liquid pool (water, lava, toxic and the see-through
// and light-only variants): bobbing, level-change, light and backdrop state, the
// kind by object, and whether a hidden water body is still to be made.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Fills in the state that scr_water_draw reads on each run, so it has to come first. It resets
// everything to defaults, which means a pool's own settings, such as v_unlockid or v_hideMe, must
// be assigned after it. The starting height is kept twice: v_iy is the exact base for level
// changes, v_yy the centre of the bobbing. The object kind sets v_lava or v_toxic, and these
// decide whether a hidden body is wanted.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_water_init, self, other, argc, args);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_light) = 1;
    Var(self, v_move) = 0;
    frame.line(2);
    const CValue y = Builtin(self, b_y).get();
    // A pool at y 200 bobs around 199, 200 or 201, so neighbouring pools need not move alike.
    Var(self, v_yy) = y + frame.call(fn_irandom_range, -1, 1);
    Var(self, v_iy) = y;
    frame.line(3);
    Var(self, v_sety) = frame.call(fn_choose, 0, 1);
    // The bobbing starts from its centre; a start elsewhere would make the surface jump or drift
    // first.
    Var(self, v_newy) = Var(self, v_yy).get();
    Var(self, v_unlockid) = 0;
    Var(self, v_newspeed) = frame.call(fn_random_range, 0.02, 0.05);
    frame.line(4);
    Var(self, v_lava) = 0;
    Var(self, v_toxic) = 0;
    Var(self, v_imm) = 0;
    Var(self, v_addWater) = 0;
    Var(self, v_hideMe) = 0;
    // -1 marks a companion not made yet, here and for v_myBg and v_toplight.
    Var(self, v_myWater) = -1;
    Var(self, v_drawfx) = 0;
    Var(self, v_draw) = 1;
    Var(self, v_noCam) = 0;
    Var(self, v_camSet) = 0;
    Var(self, v_creli) = 1;
    frame.line(5);
    // gv_allNew 1 gives 0, no backdrop; 0 gives 1, one to create.
    Var(self, v_bg) = CValue(1) - Global(gv_allNew).get();
    Var(self, v_myBg) = -1;
    Var(self, v_mylight) = -1;
    Var(self, v_toplight) = -1;
    frame.line(6);
    Var(self, v_xsc) = Builtin(self, b_image_xscale).get();
    Var(self, v_ysc) = Builtin(self, b_image_yscale).get();
    Var(self, v_ypo) = y;
    Var(self, v_xpo) = Builtin(self, b_x).get();
    frame.line(7);
    const CValue object = Builtin(self, b_object_index).get();
    if (object == CValue(obj::o_lava) || object == CValue(obj::o_lava_front)) Var(self, v_lava) = 1;
    frame.line(8);
    if (object == CValue(obj::o_toxic)) Var(self, v_toxic) = 1;
    frame.line(9);
    // Plain water has both kinds at 0, so a hidden o_water body does not ask for a body of its
    // own.
    if (Var(self, v_toxic).get() + Var(self, v_lava).get() > CValue(0)) Var(self, v_addWater) = 1;
    frame.line(10);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_pool))
        frame.call(fn_scr_debugmsg, CValue("LAVA INIT END: ") + frame.call(fn_string, y) + CValue(" / ") +
                                        frame.call(fn_string, Var(self, v_iy).get()));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_water_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_water_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_water_init", &Script);
GameGlobalScript g_file("scr_water_init", 10, &FileInit);

}  // namespace
