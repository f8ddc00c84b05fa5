// Stand-in for scr_achievements_reset(mode): the achievement bookkeeping of the platform
// services; nothing to reset while they answer "not available".
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_achievements_reset", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_achievements_reset", &Script);

}  // namespace
