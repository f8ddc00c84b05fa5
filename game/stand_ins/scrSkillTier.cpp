// Stand-in for scrSkillTier(count): the tier of a skill tree by its number of
// learned skills: 4 from 8, 3 from 4, 2 from 2, 1 for 1, else 0. The skills
// issue replaces it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrSkillTier", self, other, result, argc, argv);
    frame.line(1);
    const CValue& count = frame.arg(0);
    if (count >= CValue(8)) return frame.ret(4);
    if (count >= CValue(4)) return frame.ret(3);
    if (count >= CValue(2)) return frame.ret(2);
    if (count == CValue(1)) return frame.ret(1);
    return frame.ret(0);
}

GameScript g_script("scrSkillTier", &Script);

}  // namespace
