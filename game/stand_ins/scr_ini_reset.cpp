// Stand-in for scr_ini_reset(): the progress of a new game in the current
// slot. It gives every progress table its full size with nothing done yet:
// stage_unlock and stage_drop 124 stages by 21 flags, stage_visited,
// stage_boss and progress one entry per stage, skill entries 0 to 88, no deaths,
// and a world map with no room placed (cells 1 and 2 of every row -1).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_stage_unlock("stage_unlock");
GameVariable v_stage_drop("stage_drop");
GameVariable v_stage_visited("stage_visited");
GameVariable v_stage_boss("stage_boss");
GameVariable v_progress("progress");
GameVariable v_skill("skill");
GameVariable v_player_died("player_died");
GameVariable v_worldMap("worldMap");

constexpr int32_t kStages = 124;
constexpr int32_t kStageFlags = 21;
constexpr int32_t kSkills = 89;

// A stage-by-flag table of zeros, each stage its own row.
void FillTable(const GameVariable& table) {
    for (int32_t stage = kStages - 1; stage >= 0; --stage) {
        CValue flags;
        for (int32_t flag = kStageFlags - 1; flag >= 0; --flag) flags[flag] = 0;
        Global(table)[stage] = flags;
    }
}

// Every stage's world-map row: planet 0, origin (-1, -1), size and exit points 0.
void FillWorldMap() {
    for (int32_t stage = kStages - 1; stage >= 0; --stage) {
        CValue cells;
        for (int32_t cell = 12; cell >= 0; --cell) cells[cell] = (cell == 1 || cell == 2) ? -1 : 0;
        Global(v_worldMap)[stage] = cells;
    }
}

void FillList(const GameVariable& list, int32_t count) {
    for (int32_t i = count - 1; i >= 0; --i) Global(list)[i] = 0;
}

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ini_reset", self, other, result, argc, argv);
    frame.line(1);
    FillTable(v_stage_unlock);
    FillTable(v_stage_drop);
    FillList(v_stage_visited, kStages);
    FillList(v_stage_boss, kStages);
    FillList(v_progress, kStages);
    FillList(v_skill, kSkills);
    Global(v_player_died) = 0;
    FillWorldMap();
    return frame.ret();
}

GameScript g_script("scr_ini_reset", &Script);

}  // namespace
