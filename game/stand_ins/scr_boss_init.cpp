// Stand-in for scr_boss_init: the boss set-up is not built yet; boss objects call it
// after the enemy set-up and rely on nothing it does.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_boss_init", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_boss_init", &Script);

}  // namespace
