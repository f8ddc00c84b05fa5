// Stand-in for scr_weapon_init(): builds global.weapons, here an empty weapon list.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_array_create("array_create");
GameVariable v_weapons("weapons");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_weapon_init", self, other, result, argc, argv);
    frame.line(1);
    Global(v_weapons) = frame.call(fn_array_create, 0);
    return frame.ret();
}

GameScript g_script("scr_weapon_init", &Script);

}  // namespace
