// scrGetUnlock(stage, id): unlock flag id of a stage's row of
// global.stage_unlock; 0 for an id of 0 or less and for an id beyond the row.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

RValue ScrGetUnlock(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetUnlock, self, other, argc, args);
    const CValue& id = frame.arg(1);
    frame.line(1);
    if (!(id > CValue(0))) return frame.ret(0);
    frame.line(2);
    const CValue row = Global(gv_stage_unlock).get()[frame.arg(0).toInt()];
    const int32_t n = id.toInt();
    if (row.isArray() && n >= row.length()) return frame.ret(0);
    return frame.ret(row[n]);
}

GameScript g_script("scrGetUnlock", &ScrGetUnlock);

}  // namespace
