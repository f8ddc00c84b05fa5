// Stand-in for scr_skills_names(): the skill texts in the current language; the skill
// table is not there yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_skills_names", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_skills_names", &Script);

}  // namespace
