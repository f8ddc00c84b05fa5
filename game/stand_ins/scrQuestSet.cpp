// Stand-in for scrQuestSet(mode, q): accepting (mode 0) or completing (mode 1) a
// quest; the quest list is not kept yet, so only a completion's notice to the
// controller (its questCompleted) is given.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_questCompleted("questCompleted");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrQuestSet", self, other, result, argc, argv);
    frame.line(1);
    if (frame.arg(0) == CValue(1)) {
        for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_questCompleted) = 1;
    }
    return frame.ret();
}

GameScript g_script("scrQuestSet", &Script);

}  // namespace
