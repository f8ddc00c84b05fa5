// scrObjectBounceSpeed(): reverses the moving instance's (self) velocity on each
// axis where the solid parent lies within its speed plus one pixel, looking up,
// down, left and right from its origin with precise masks. The reflected speeds
// are kept as the start speeds, so a restarted motion goes on the new course.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrObjectBounceSpeed, self, other, argc, args);
    frame.line(1);
    const CValue reach = Builtin(self, b_speed).get() + CValue(1);
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    frame.line(2);
    const CValue top = frame.call(fn_collision_point, x, y - reach, obj::solid_ground, 1, 0);
    const CValue bottom = frame.call(fn_collision_point, x, y + reach, obj::solid_ground, 1, 0);
    const CValue left = frame.call(fn_collision_point, x - reach, y, obj::solid_ground, 1, 0);
    const CValue right = frame.call(fn_collision_point, x + reach, y, obj::solid_ground, 1, 0);
    auto text = [&](const CValue& v) { return frame.call(fn_string, v); };
    frame.line(6);
    if (left > CValue(0) || right > CValue(0)) {
        if (DebugLog_On())
            frame.call(fn_scr_debugmsg, CValue("HSC: ") + text(Builtin(self, b_hspeed).get()) + CValue(" ") +
                                            text(Var(self, v_iHspeed).get()) + CValue(" L ") + text(left) +
                                            CValue(" R ") + text(right));
        Var(self, v_iHspeed) = -Builtin(self, b_hspeed).get();
        Builtin(self, b_hspeed) = Var(self, v_iHspeed).get();
    }
    frame.line(10);
    if (top > CValue(0) || bottom > CValue(0)) {
        if (DebugLog_On())
            frame.call(fn_scr_debugmsg, CValue("VSC: ") + text(Builtin(self, b_vspeed).get()) + CValue(" ") +
                                            text(Var(self, v_iVspeed).get()) + CValue(" T ") + text(top) +
                                            CValue(" B ") + text(bottom));
        Var(self, v_iVspeed) = -Builtin(self, b_vspeed).get();
        Builtin(self, b_vspeed) = Var(self, v_iVspeed).get();
    }
    return frame.ret();
}

GameScript g_script("scrObjectBounceSpeed", &Script);

}  // namespace
