// Stand-in for scr_skill_active(n): 1 when element n of global.skill equals 1, else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_skill("skill");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_skill_active", self, other, result, argc, argv);
    frame.line(1);
    return frame.ret(Global(v_skill).get()[frame.arg(0).toInt()] == CValue(1) ? 1 : 0);
}

GameScript g_script("scr_skill_active", &Script);

}  // namespace
