// The parts of the game-state reset shared by the new-game and new-game-plus resets.
#include "game/builtin_names.h"
#include "game/global_names.h"
#include "game/save/game_reset.h"

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/save_ini.h"

namespace {

GameVariable v_worldMap("worldMap");
GameVariable v_stage_drop("stage_drop");
GameVariable v_stage_unlock("stage_unlock");
GameVariable v_stage_uplink("stage_uplink");
GameVariable v_mapFog("mapFog");

constexpr int32_t kFogCells = 40;

// A row of `count` cells set to `value`, keeping the row's cells past them.
CValue Row(const CValue& rows, int32_t row, int32_t count, const CValue& value) {
    CValue cells = rows.isArray() && row < rows.length() ? rows[row] : CValue();
    if (!cells.isArray()) cells = CValue();
    for (int32_t c = count - 1; c >= 0; --c) cells[c] = value;
    return cells;
}

}  // namespace

void Reset_StageTables(ScriptFrame& frame) {
    for (int32_t s = Global(gv_stageTotal).get().toInt(); s >= 0; --s) {
        CValue map = Row(save::Read(frame, v_worldMap), s, 13, 0);
        map[1] = -1;
        map[2] = -1;
        Global(gv_worldMap)[s] = map;
        Global(gv_stage_visited)[s] = 0;
        Global(gv_stage_drop)[s] = Row(save::Read(frame, v_stage_drop), s, 21, 0);
        Global(gv_stage_unlock)[s] = Row(save::Read(frame, v_stage_unlock), s, 21, 0);
        Global(gv_stage_uplink)[s] = Row(save::Read(frame, v_stage_uplink), s, 6, 0);
    }
}

void Reset_FogGrid(ScriptFrame& frame, ZMObjectBase* self) {
    if (self == nullptr) return;
    const bool has = frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "mapFog").truth();
    const CValue grid = has ? Var(self, v_mapFog).get() : CValue();
    for (int32_t x = 0; x < kFogCells; ++x) {
        CValue column = grid.isArray() && x < grid.length() ? grid[x] : CValue();
        if (!column.isArray()) column = CValue();
        for (int32_t y = 0; y < kFogCells; ++y) column[y] = 1;
        Var(self, v_mapFog)[x] = column;
    }
}
