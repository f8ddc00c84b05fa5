// scr_get_progress(): the overall completion, a whole percentage of the points
// a complete game earns: stages visited, kodama, heal pods, bosses, keys,
// harvesters, artifacts and planet teleporters. 100 only with every point.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/world_tables.h"

namespace {

// Gives each kind of find a fixed weight and compares the sum with the one a complete game
// reaches. The two sums are built separately, so a changed weight or count in the first needs the
// same change in the second.
RValue ScrGetProgress(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_get_progress, self, other, argc, args);
    frame.line(1);
    const CValue stageTotal = Global(gv_stageTotal).get();
    const CValue visitedTable = Global(gv_stage_visited).get();
    CValue visited = 0;
    // Stops at 1, because 0 is the id of rooms outside the stage registry.
    for (int32_t id = stageTotal.toInt(); id >= 1; --id)
        if (visitedTable[id] > CValue(0)) visited += CValue(1);
    frame.line(2);
    const CValue bosses = frame.call(fn_scrBossGetTotal, 0);
    frame.line(3);
    const CValue pods = TableCell(v_stage_drop, 89, 1) + TableCell(v_stage_drop, 78, 1) +
                        TableCell(v_stage_drop, 108, 1) + TableCell(v_stage_drop, 103, 1);
    frame.line(4);
    const CValue kodama = frame.call(fn_scrGetKodama, 0);
    frame.line(5);
    // Without the upper bound, extra harvesters could make up for points missing elsewhere.
    const CValue harvesters = frame.call(fn_clamp, frame.call(fn_scrGetHarvestersTotal), 0, 5);
    frame.line(6);
    CValue artifacts = 0;
    for (int32_t k = 1; k <= 10; ++k) artifacts += TableCell(v_stage_unlock, 94, k);
    const CValue teleport = Global(gv_player_teleport).get();
    CValue teleporters = 0;
    for (int32_t p = 1; p <= 6; ++p) teleporters += teleport[p];
    const CValue earned = teleporters * CValue(5) + artifacts * CValue(4) +
                          Global(gv_player_key).get() * CValue(20) + bosses * CValue(4) + visited + kodama +
                          pods * CValue(5) + harvesters * CValue(2);
    frame.line(7);
    // The constants mirror the weights above: 30 is 6 teleporters at 5, 40 is 10 artifacts at 4,
    // 80 is 4 keys at 20, 20 is 4 pods at 5, and 10 is 5 harvesters at 2.
    const CValue complete = CValue(30 + 40 + 80) + CValue(4) * frame.call(fn_scrBossGetTotal, 1) + stageTotal +
                            frame.call(fn_scrGetKodama, 1) + CValue(20 + 10);
    frame.line(8);
    if (earned >= complete) return frame.ret(100);
    // The cap keeps 100 for the return above: 399 of 400 points is 99.75, which is clamped to 99.
    return frame.ret(frame.call(fn_floor, frame.call(fn_clamp, earned / complete * CValue(100), 0, 99)));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_get_progress, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_get_progress) = Method_New(&ScrGetProgress);
    return frame.ret();
}

GameScript g_script("scr_get_progress", &ScrGetProgress);
GameGlobalScript g_file("scr_get_progress", 10, &FileInit);

}  // namespace
