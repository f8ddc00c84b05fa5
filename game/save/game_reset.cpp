// What the new-game and new-game-plus resets both set back.
#include "game/save/game_reset.h"

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/save_ini.h"

namespace {

constexpr int32_t kFogCells = 40;

// A row of `count` cells set to `value`, keeping the row's cells past them.
CValue Row(const CValue& rows, int32_t row, int32_t count, const CValue& value) {
    // A missing or non-array row starts out undefined and becomes an array through the writes
    // below. With count 21, a row of 25 cells gets cells 0 to 20 reset and keeps 21 to 24.
    CValue cells = rows.isArray() && row < rows.length() ? rows[row] : CValue();
    if (!cells.isArray()) cells = CValue();
    for (int32_t c = count - 1; c >= 0; --c) cells[c] = value;
    return cells;
}

// Every stage from stageTotal down to 0: worldMap (cells 1 and 2 -1, others
// 0), stage_visited, stage_drop, stage_unlock and stage_uplink back to 0.
void StageTables(ScriptFrame& frame) {
    // The stage equal to stageTotal is included, so a total of 30 resets 31 rows.
    for (int32_t s = Global(gv_stageTotal).get().toInt(); s >= 0; --s) {
        CValue map = Row(save::Read(frame, gv_worldMap), s, 13, 0);
        // Must follow Row, which has just set all 13 cells, these two among them, to 0.
        map[1] = -1;
        map[2] = -1;
        Global(gv_worldMap)[s] = map;
        Global(gv_stage_visited)[s] = 0;
        Global(gv_stage_drop)[s] = Row(save::Read(frame, gv_stage_drop), s, 21, 0);
        Global(gv_stage_unlock)[s] = Row(save::Read(frame, gv_stage_unlock), s, 21, 0);
        Global(gv_stage_uplink)[s] = Row(save::Read(frame, gv_stage_uplink), s, 6, 0);
    }
}

// Cells 0..39 x 0..39 of the instance's mapFog covered (1); others kept.
void FogGrid(ScriptFrame& frame, ZMObjectBase* self) {
    if (self == nullptr) return;
    // Reading an instance variable that was never set is an error in the engine, so its existence
    // is tested first.
    const bool has = frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "mapFog").truth();
    const CValue grid = has ? Var(self, v_mapFog).get() : CValue();
    for (int32_t x = 0; x < kFogCells; ++x) {
        CValue column = grid.isArray() && x < grid.length() ? grid[x] : CValue();
        if (!column.isArray()) column = CValue();
        for (int32_t y = 0; y < kFogCells; ++y) column[y] = 1;
        // Writing each column back also creates mapFog on an instance that had none, so afterwards
        // it holds at least 40 columns of 40 cells.
        Var(self, v_mapFog)[x] = column;
    }
}

}  // namespace

// The upper end is inclusive: high 8 sets nine entries, 8 down to 0. A negative high sets nothing,
// and entries above high keep their values.
void Reset_FillDown(const NameSlot& list, int32_t high, const CValue& value) {
    for (int32_t i = high; i >= 0; --i) Global(list)[i] = value;
}

// Works on globals except for the last step, which covers self's fog grid. A null self skips just
// that step.
void Reset_Run(ScriptFrame& frame, ZMObjectBase* self) {
    Global(gv_playIntro) = 1;
    Global(gv_stage_name) = "";
    Global(gv_stage_next) = rm::rm_saveslot;
    Reset_FillDown(gv_ending, 3, 0);
    Global(gv_minigame_score) = 0;
    Global(gv_player_respawn) = 0;
    Global(gv_homerun) = 0;
    Global(gv_homerun_time) = 5940;
    Global(gv_progress) = 0;
    Global(gv_player_light) = 0;
    Reset_FillDown(gv_player_teleport, 8, 0);
    for (const NameSlot* slot : {&gv_player_cryo, &gv_jetpack, &gv_player_key, &gv_player_karma}) Global(*slot) = 0;
    Reset_FillDown(gv_player_drone, 1, 0);
    Reset_FillDown(gv_drone_hp, 1, 0);
    Global(gv_stage_active) = rm::rm_stage_start;
    Global(gv_stage_prev) = rm::rm_stage_start;
    Global(gv_spawnx) = 0;
    Global(gv_spawny) = 0;
    Global(gv_spawnz) = rm::rm_saveslot;
    Global(gv_casual) = 0;
    Global(gv_player_hack) = 0;
    Reset_FillDown(gv_player_relations, 9, 0);
    Reset_FillDown(gv_souls, 3, 0);
    Reset_FillDown(gv_stage_boss, 24, 0);
    Reset_FillDown(gv_iQuest, 20, 0);
    Reset_FillDown(gv_questClosed, 17, 0);
    Global(gv_arena) = 0;
    // Takes global.stageTotal as it stands and does not set it, so the total must be right before
    // the reset runs. With too low a total, the higher stages would keep the old run's tables.
    StageTables(frame);
    FogGrid(frame, self);
}
