// scrOrbit(cx, cy, spd): sets the speeds that carry the instance spd pixels
// of arc around the centre (positive counter-clockwise on the screen) at its
// present distance. On the centre itself it stands still.
#include <numbers>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrOrbit, self, other, argc, args);
    const CValue& cx = frame.arg(0);
    const CValue& cy = frame.arg(1);
    const CValue& spd = frame.arg(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    const CValue r = frame.call(fn_point_distance, cx, cy, x, y);
    frame.line(2);
    const CValue c = r * CValue(std::numbers::pi * 2);
    if (c == CValue(0)) {
        // No circle to follow: the instance stays where it is.
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
        return frame.ret();
    }
    frame.line(3);
    const CValue a = frame.call(fn_point_direction, cx, cy, x, y) + spd * CValue(360) / c;
    frame.line(4);
    const CValue nx = cx + frame.call(fn_lengthdir_x, r, a);
    const CValue ny = cy + frame.call(fn_lengthdir_y, r, a);
    frame.line(6);
    Builtin(self, b_hspeed) = nx - x;
    Builtin(self, b_vspeed) = ny - y;
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrOrbit, self, other, argc, args);
    frame.line(1);
    Global(gv_scrOrbit) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrOrbit", &Script);
GameGlobalScript g_file("scrOrbit", 10, &FileInit);

}  // namespace
