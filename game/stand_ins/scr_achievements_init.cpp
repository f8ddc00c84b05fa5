// Stand-in for scr_achievements_init(): the achievement list of the platform services, which
// answer "not available".
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_achievements_init", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_achievements_init", &Script);

}  // namespace
