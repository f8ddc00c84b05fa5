// scr_player_light1(light, step, maximum): the spot light variant that turns to 0, 90 or 180
// from the aim and movement input, mirrors with the facing, grows by step up to maximum and
// always flickers between about 0.6 and 1.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Picks a facing and an angle, grows the shared lihi size, then hands everything to the light
// call. Sideways look input outranks vertical look, which outranks movement; each pair counts as
// idle when both or neither of its inputs are held. The facing ends up as the sign of one scale,
// so it mirrors the light without changing the angle.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_light1, self, other, argc, args);
    frame.line(1);
    CValue facing = Global(gv_look_dir).get();
    const CValue lookLeft = Var(self, v_pmov_lookleft).get();
    const CValue lookRight = Var(self, v_pmov_lookright).get();
    // Left is tested first, so it wins when both are held; with neither, the global look_dir
    // stands.
    if (lookLeft > CValue(0))
        facing = -1;
    else if (lookRight > CValue(0))
        facing = 1;
    frame.line(5);
    CValue angle = 0;
    const CValue sideways = lookRight + lookLeft;
    // With exactly one side held the block is skipped and the angle stays 0.
    if (sideways == CValue(0) || sideways == CValue(2)) {
        const CValue lookUp = Var(self, v_pmov_lookup).get();
        const CValue lookDown = Var(self, v_pmov_lookdown).get();
        const CValue vertical = lookUp + lookDown;
        if (vertical == CValue(0) || vertical == CValue(2)) {
            const CValue up = Var(self, v_pmov_up).get();
            const CValue down = Var(self, v_pmov_down).get();
            if (up + down == CValue(0)) angle = 90;
            if (up > CValue(0)) angle = 180;
            // Tested last, so down wins over up when both are held.
            if (down > CValue(0)) angle = 0;
        } else if (Builtin(self, b_image_xscale).get() == CValue(1)) {
            if (lookUp > CValue(0)) angle = 180;
            if (lookDown > CValue(0)) angle = 0;
        } else {
            // For a mirrored player the two angles swap: looking up gives 0 here but 180 above.
            if (lookUp > CValue(0)) angle = 0;
            if (lookDown > CValue(0)) angle = 180;
        }
    }
    frame.line(24);
    const CValue alpha = frame.call(fn_scr_swap, 0.6, 1, 0.01, 1, 0);
    frame.line(26);
    // The limit is checked before adding, so the size can pass it by less than one step: with step
    // 3 and maximum 10, 9 becomes 12 and then stays.
    if (Var(self, v_lihi).get() < frame.arg(2)) Var(self, v_lihi) += frame.arg(1);
    frame.line(28);
    const CValue size = Var(self, v_lihi).get();
    frame.call(fn_scr_light_step_ext, frame.arg(0), Builtin(self, b_x).get(),
               Builtin(self, b_y).get() + Var(self, v_offsety).get(), size, size * facing, angle, 0, alpha);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_light1, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_light1) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_light1", &Script);
GameGlobalScript g_file("scr_player_light1", 10, &FileInit);

}  // namespace
