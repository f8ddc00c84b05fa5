// Stand-in for scr_achievements: the platform achievements are not built yet; callers
// rely on nothing it does.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_achievements", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_achievements", &Script);

}  // namespace
