// Stand-in for scrGetWeaponFiremode(weapon): the weapon's class; no weapon table
// exists yet, so every weapon is of class 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGetWeaponFiremode", self, other, result, argc, argv);
    return frame.ret(0);
}

GameScript g_script("scrGetWeaponFiremode", &Script);

}  // namespace
