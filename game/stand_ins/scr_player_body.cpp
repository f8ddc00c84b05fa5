// Stand-in for scr_player_body(): places the player's upper body; it keeps mytop at (x, y - 14).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_instance_exists("instance_exists");
GameVariable v_mytop("mytop");
const BuiltinName b_x("x");
const BuiltinName b_y("y");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_player_body", self, other, result, argc, argv);
    frame.line(1);
    const CValue top = Var(self, v_mytop).get();
    // A mytop of 0 means no body has been assigned, and && then skips the instance_exists call. A
    // body that has since been destroyed fails that call, so nothing is moved in either case.
    if (top != CValue(0) && frame.call(fn_instance_exists, top).truth()) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        for (ZMObjectBase* part : frame.with(top)) {
            // The part takes the caller's exact x but sits 14 pixels higher, since y grows
            // downwards: a caller at y 100 puts it at 86.
            Builtin(part, b_x) = x;
            Builtin(part, b_y) = y - CValue(14);
        }
    }
    return frame.ret();
}

GameScript g_script("scr_player_body", &Script);

}  // namespace
