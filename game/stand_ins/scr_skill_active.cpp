// Stand-in for scr_skill_active(n): 1 when skill n is learned (global.skill[n]
// above 0), else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_skill("skill");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_skill_active", self, other, result, argc, argv);
    frame.line(1);
    const CValue skills = Global(v_skill).get();
    const int32_t n = frame.arg(0).toInt();
    const bool learned = skills.isArray() && n >= 0 && n < skills.length() && skills[n] > CValue(0);
    return frame.ret(CValue(learned ? 1 : 0));
}

GameScript g_script("scr_skill_active", &Script);

}  // namespace
