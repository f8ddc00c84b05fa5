// Stand-in for scrConstructorGetStatus(n): element n of row 94 of global.stage_drop, 1
// when constructor upgrade n is built.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_stage_drop("stage_drop");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrConstructorGetStatus", self, other, result, argc, argv);
    frame.line(1);
    return frame.ret(Global(v_stage_drop)[94].get()[frame.arg(0).toInt()]);
}

GameScript g_script("scrConstructorGetStatus", &Script);

}  // namespace
