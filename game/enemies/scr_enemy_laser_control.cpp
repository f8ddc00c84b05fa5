// scr_enemy_laser_control: keeps an enemy's twin lasers at its two gun
// points, 14 px to each side and 8 px up, and marks it as firing.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Tests both laser ids through Alive and returns before changing anything when neither laser
// exists. Otherwise Script sets firing and writes a position straight into each laser that is
// left, so the loss of one does not stop the other. FileInit stores the same function in a global
// that g_script registers by name.
bool Alive(ScriptFrame& frame, const CValue& id) {
    return id != CValue(0) && frame.call(fn_scrInstanceExists, id).truth();
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_laser_control, self, other, argc, args);
    frame.line(1);
    const CValue left = Var(self, v_mylal).get();
    const CValue right = Var(self, v_mylar).get();
    const bool hasLeft = Alive(frame, left);
    const bool hasRight = Alive(frame, right);
    if (!hasLeft && !hasRight) return frame.ret();
    frame.line(2);
    Var(self, v_firing) = 1;
    // y grows downwards, so subtracting 8 raises the gun height: an enemy at (100, 50) puts the
    // left laser at (86, 42) and the right one at (114, 42).
    const CValue x = Builtin(self, b_x).get();
    const CValue gy = Builtin(self, b_y).get() - CValue(8);
    frame.line(3);
    if (hasLeft)
        for (ZMObjectBase* l : frame.with(left)) {
            Builtin(l, b_x) = x - CValue(14);
            Builtin(l, b_y) = gy;
        }
    frame.line(4);
    if (hasRight)
        for (ZMObjectBase* r : frame.with(right)) {
            Builtin(r, b_x) = x + CValue(14);
            Builtin(r, b_y) = gy;
        }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_laser_control, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_laser_control) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_laser_control", &Script);
GameGlobalScript g_file("scr_enemy_laser_control", 10, &FileInit);

}  // namespace
