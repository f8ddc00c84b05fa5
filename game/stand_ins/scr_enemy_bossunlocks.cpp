// Stand-in for scr_enemy_bossunlocks: the unlocks of beaten bosses are not built yet;
// the enemy set-up calls it for a boss already beaten and relies on nothing it does.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_enemy_bossunlocks", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_enemy_bossunlocks", &Script);

}  // namespace
