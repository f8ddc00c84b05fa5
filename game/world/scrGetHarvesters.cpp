// scrGetHarvesters(state): the harvesters rescued (state 0) or destroyed
// (state 1) over the six planets, the flags added as they stand.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/harvesters.h"
#include "game/world/world_tables.h"

namespace {

RValue ScrGetHarvesters(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetHarvesters, self, other, argc, args);
    frame.line(1);
    const int32_t id = (frame.arg(0) + CValue(1)).toInt();
    CValue count = 0;
    for (int32_t stage : kHarvesterStages) count += TableCell(v_stage_unlock, stage, id);
    return frame.ret(count);
}

GameScript g_script("scrGetHarvesters", &ScrGetHarvesters);

}  // namespace
