// Stand-in for scrGetWeapon(what): with 2 the item id of the weapon in the active
// fire mode (global.invdata[7 + firemode][2] for fire modes 1 to 3), else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_invdata("invdata");
GameVariable v_firemode("firemode");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGetWeapon", self, other, result, argc, argv);
    frame.line(1);
    const CValue mode = Global(v_firemode).get();
    if (mode >= CValue(1) && mode <= CValue(3)) {
        const CValue inv = Global(v_invdata).get();
        return frame.ret(inv[7 + mode.toInt()][2]);
    }
    return frame.ret(0);
}

GameScript g_script("scrGetWeapon", &Script);

}  // namespace
