// Stand-in for scrConstructorGetStatus(n): constructor upgrade n, global.stage_drop[94][n] (1 when built).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

// Looks up one cell in row 94 of the global stage_drop table, the column being the script's
// argument.
GameVariable v_stage_drop("stage_drop");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrConstructorGetStatus", self, other, result, argc, argv);
    frame.line(1);
    const CValue table = Global(v_stage_drop).get();
    // The cell is returned as stored, so the caller does any comparison.
    return frame.ret(table[94][frame.arg(0).toInt()]);
}

GameScript g_script("scrConstructorGetStatus", &Script);

}  // namespace
