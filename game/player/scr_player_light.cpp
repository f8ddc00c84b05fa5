// scr_player_light(light, step, maximum): points a spot light along the player's aim: a
// direction from the aim, the movement input or the facing (or the aim angle when set),
// a size that grows by step up to maximum and restarts on each turn, and a flickering alpha
// that is 0 (and the oscillator reset) outside the view, in back view and while paused.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Direction codes: 1 left, 2 up, 3 right, 4 down, 0 none.
int DirectionCode(ZMObjectBase* self) {
    const CValue up = Var(self, v_pmov_up).get();
    const CValue down = Var(self, v_pmov_down).get();
    const CValue left = Var(self, v_pmov_left).get();
    const CValue right = Var(self, v_pmov_right).get();
    const CValue lookUp = Var(self, v_pmov_lookup).get();
    const CValue lookDown = Var(self, v_pmov_lookdown).get();
    const CValue lookLeft = Var(self, v_pmov_lookleft).get();
    const CValue lookRight = Var(self, v_pmov_lookright).get();
    if (lookUp + lookDown + up + down == CValue(0)) return Global(gv_look_dir).get() == CValue(1) ? 3 : 1;
    const bool climbAim = Var(self, v_climb).get() > CValue(0) && lookUp + lookDown != CValue(0);
    int code = 0;
    if (lookLeft + lookRight == CValue(1) && !climbAim) {
        if (lookRight > CValue(0)) code = 3;
        if (lookLeft > CValue(0)) code = 1;
    } else if (lookUp + lookDown == CValue(1)) {
        if (lookUp > CValue(0)) code = 2;
        if (lookDown > CValue(0)) code = 4;
    } else if (left + right == CValue(1)) {
        if (left > CValue(0)) code = 1;
        if (right > CValue(0)) code = 3;
    } else {
        if (up > CValue(0)) code = 2;
        if (down > CValue(0)) code = 4;
    }
    return code;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_light, self, other, argc, args);
    frame.line(1);
    CValue angle = Var(self, v_prevang).get();
    const int code = DirectionCode(self);
    frame.line(30);
    if (Global(gv_aimDir).get() == CValue(990)) {
        if (code == 4) angle = 0;
        if (code == 3) angle = 90;
        if (code == 2) angle = 180;
        if (code == 1) angle = 270;
    } else {
        angle = Global(gv_aimDir).get() + CValue(90);
        Var(self, v_prevang) = angle;
    }
    frame.line(40);
    if (angle != Var(self, v_prevang).get()) {
        Var(self, v_lihi) = 0;
        Var(self, v_prevang) = angle;
    }
    frame.line(44);
    if (Var(self, v_lihi).get() < frame.arg(2)) Var(self, v_lihi) += frame.arg(1);
    frame.line(46);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    CValue alpha = 0;
    if (x >= Global(gv_view_x).get() && y >= Global(gv_view_y).get() && x <= Global(gv_view_xw).get() &&
        y <= Global(gv_view_yh).get() && !(Global(gv_backView).get() > CValue(0)) &&
        Global(gv_pause).get() == CValue(0)) {
        alpha = frame.call(fn_scr_swap, 0.5, 0.75, 0.01, 1, 0);
    } else {
        frame.call(fn_scr_swap_init);
    }
    frame.line(52);
    const CValue size = Var(self, v_lihi).get();
    frame.call(fn_scr_light_step_ext, frame.arg(0), x, y + Var(self, v_offsety).get(), size, size, angle, 0, alpha);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_light, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_light) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_light", &Script);
GameGlobalScript g_file("scr_player_light", 10, &FileInit);

}  // namespace
