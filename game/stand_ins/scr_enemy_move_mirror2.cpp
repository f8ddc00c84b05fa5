// Stand-in for scr_enemy_move_mirror2: an enemy movement pattern not built yet; the movement
// dispatch calls it and relies on nothing it does, so it leaves the enemy as it is.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_enemy_move_mirror2", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_mirror2", &Script);

}  // namespace
