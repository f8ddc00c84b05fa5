// scr_skill_active(n): 1 when skill n is learned (global.skill[n] equal to 1),
// else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_scr_skill_active("scr_skill_active");
GameVariable v_skill("skill");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_skill_active", self, other, result, argc, argv);
    frame.line(1);
    return frame.ret(CValue(Global(v_skill)[frame.arg(0).toInt()] == CValue(1) ? 1 : 0));
}

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scr_skill_active", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scr_skill_active) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_skill_active", &Script);
GameGlobalScript g_file("scr_skill_active", 10, &FileInit);

}  // namespace
