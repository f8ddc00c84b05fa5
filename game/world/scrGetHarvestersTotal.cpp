// scrGetHarvestersTotal(): the harvesters rescued or destroyed over the six planets.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/harvesters.h"
#include "game/world/world_tables.h"

namespace {

// Sums both unlock flags over the harvester stages and returns the two sums added together, so 3
// rescued and 2 destroyed give 5. A harvester with both flags set adds 2, since the flags are not
// compared.
RValue ScrGetHarvestersTotal(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetHarvestersTotal, self, other, argc, args);
    frame.line(1);
    CValue rescued = 0;
    CValue destroyed = 0;
    for (int32_t stage : kHarvesterStages) {
        rescued += TableCell(v_stage_unlock, stage, kHarvesterRescued);
        destroyed += TableCell(v_stage_unlock, stage, kHarvesterDestroyed);
    }
    return frame.ret(rescued + destroyed);
}

GameScript g_script("scrGetHarvestersTotal", &ScrGetHarvestersTotal);

}  // namespace
