// scrAutoAimLerp(): turns the free-aim angle towards the player's (self) raw
// direction to the target: a counter-clockwise difference above 2 degrees is
// eased by a fifth a step, rounded to whole degrees; anything else, an unset
// aim, or a charged third slot takes the raw direction at once.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/charge.h"
#include "game/player/weapons/folder_names.h"

namespace {

constexpr double kNoAim = 990;
constexpr double kEasing = 0.2;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAutoAimLerp, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_aimDirRaw).get() > CValue(359)) Var(self, v_aimDirRaw) -= 360;
    if (Var(self, v_aimDirRaw).get() < CValue(0)) Var(self, v_aimDirRaw) += 360;
    const CValue raw = Var(self, v_aimDirRaw).get();
    frame.line(3);
    const CValue difference = frame.call(fn_angle_difference, raw, Global(gv_aimDir).get());
    frame.line(4);
    const bool lock = Global(gv_firemode).get() == CValue(3) && Global(gv_autoAim).get() > CValue(0) &&
                      Global(gv_charge).get() >= Charge_Min(Global(gv_chargemin).get());
    frame.line(6);
    if (difference > CValue(2) && !lock && Global(gv_aimDir).get() != CValue(kNoAim)) {
        Global(gv_aimDir) = frame.call(fn_round, Global(gv_aimDir).get() + difference * CValue(kEasing));
    } else {
        Global(gv_aimDir) = raw;
    }
    frame.line(11);
    if (Global(gv_aimDir).get() > CValue(359)) Global(gv_aimDir) -= 360;
    if (Global(gv_aimDir).get() < CValue(0)) Global(gv_aimDir) += 360;
    return frame.ret();
}

GameScript g_script("scrAutoAimLerp", &Script);

}  // namespace
