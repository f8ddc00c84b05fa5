// Stand-in for scrConstructorInit(): sets up the constructor list on the
// controller; the list is empty (iConstructorTotal 0).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_iConstructorTotal("iConstructorTotal");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrConstructorInit", self, other, result, argc, argv);
    frame.line(1);
    for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_iConstructorTotal) = 0;
    return frame.ret();
}

GameScript g_script("scrConstructorInit", &Script);

}  // namespace
