// Stand-in for scrGetPowerCores: the number of power cores found, the sum of
// the four power-core unlock flags (flag 4 of stage 71, 3 of stage 114, 12 of
// stage 40 and 8 of stage 112); a flag the table does not hold counts as 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_stage_unlock("stage_unlock");

CValue Flag(const CValue& table, int32_t stage, int32_t flag) {
    if (!table.isArray() || stage >= table.length()) return 0;
    const CValue row = table[stage];
    if (!row.isArray() || flag >= row.length()) return 0;
    return row[flag];
}

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGetPowerCores", self, other, result, argc, argv);
    frame.line(1);
    const CValue table = Global(v_stage_unlock).get();
    return frame.ret(Flag(table, 71, 4) + Flag(table, 114, 3) + Flag(table, 40, 12) + Flag(table, 112, 8));
}

GameScript g_script("scrGetPowerCores", &Script);

}  // namespace
