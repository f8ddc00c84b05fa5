// Stand-in for scr_skill_reset(): resets the skill table and the skill points;
// the skills issue builds it. Does nothing here.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_skill_reset", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_skill_reset", &Script);

}  // namespace
