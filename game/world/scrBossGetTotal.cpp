// scrBossGetTotal(mode): for mode 0 the bosses defeated (the twenty boss-room
// flags of global.stage_boss and three unlock flags), for any other mode the
// number of bosses, 23.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/boss_rooms.h"
#include "game/world/folder_names.h"
#include "game/world/world_tables.h"

namespace {

constexpr int kBosses = 23;

RValue ScrBossGetTotal(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrBossGetTotal, self, other, argc, args);
    frame.line(1);
    if (frame.arg(0) != CValue(0)) return frame.ret(kBosses);
    frame.line(2);
    const CValue flags = Global(gv_stage_boss).get();
    CValue defeated = 0;
    for (const BossRoom& b : kBossRooms) defeated += flags[b.boss];
    defeated += TableCell(v_stage_unlock, 93, 2) + TableCell(v_stage_unlock, 72, 1) + TableCell(v_stage_unlock, 40, 3);
    return frame.ret(defeated);
}

GameScript g_script("scrBossGetTotal", &ScrBossGetTotal);

}  // namespace
