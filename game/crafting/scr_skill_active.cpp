// scr_skill_active(n): 1 when skill n is learned (global.skill[n] equal to 1),
// else 0. A skill the table does not reach (a short table from a damaged save
// before the core pads it) is not learned.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_skill_active, self, other, argc, args);
    frame.line(1);
    const int32_t n = frame.arg(0).toInt();
    const CValue skills = Global(gv_skill).get();
    if (!skills.isArray() || n < 0 || n >= skills.length()) return frame.ret(0);
    return frame.ret(CValue(skills[n] == CValue(1) ? 1 : 0));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_skill_active, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_skill_active) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_skill_active", &Script);
GameGlobalScript g_file("scr_skill_active", 10, &FileInit);

}  // namespace
