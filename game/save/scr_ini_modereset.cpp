// scr_ini_modereset(): the state of another run in the same slot (new game
// plus): the run and the world progress back to their start, while the
// character's build, the inventory, the tutorials and scans, the difficulty
// flags, the new-game-plus level and the slot's fog file stay.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/save/game_reset.h"

namespace {

GameVariable v_ending("ending");
GameVariable v_player_teleport("player_teleport");
GameVariable v_player_cryo("player_cryo");
GameVariable v_jetpack("jetpack");
GameVariable v_player_key("player_key");
GameVariable v_player_karma("player_karma");
GameVariable v_player_drone("player_drone");
GameVariable v_drone_hp("drone_hp");
GameVariable v_player_relations("player_relations");
GameVariable v_souls("souls");
GameVariable v_stage_boss("stage_boss");
GameVariable v_iQuest("iQuest");
GameVariable v_questClosed("questClosed");

void FillDown(const GameVariable& list, int32_t high, const CValue& value) {
    for (int32_t i = high; i >= 0; --i) Global(list)[i] = value;
}

RValue* ScrIniModereset(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ini_modereset", self, other, result, argc, argv);
    frame.line(1);
    Global(gv_playIntro) = 1;
    Global(gv_stage_name) = "";
    Global(gv_stage_next) = rm::rm_saveslot;
    FillDown(v_ending, 3, 0);
    Global(gv_minigame_score) = 0;
    Global(gv_player_respawn) = 0;
    Global(gv_homerun) = 0;
    Global(gv_homerun_time) = 5940;
    Global(gv_progress) = 0;
    frame.line(2);
    Global(gv_player_light) = 0;
    FillDown(v_player_teleport, 8, 0);
    for (const GameVariable* slot : {&v_player_cryo, &v_jetpack, &v_player_key, &v_player_karma})
        Global(*slot) = 0;
    FillDown(v_player_drone, 1, 0);
    FillDown(v_drone_hp, 1, 0);
    frame.line(3);
    Global(gv_stage_active) = rm::rm_stage_start;
    Global(gv_stage_prev) = rm::rm_stage_start;
    Global(gv_spawnx) = 0;
    Global(gv_spawny) = 0;
    Global(gv_spawnz) = rm::rm_saveslot;
    Global(gv_casual) = 0;
    frame.line(4);
    Global(gv_player_hack) = 0;
    FillDown(v_player_relations, 9, 0);
    FillDown(v_souls, 3, 0);
    FillDown(v_stage_boss, 24, 0);
    FillDown(v_iQuest, 20, 0);
    FillDown(v_questClosed, 17, 0);
    Global(gv_arena) = 0;
    frame.line(5);
    Reset_StageTables(frame);
    frame.line(6);
    Reset_FogGrid(frame, self);
    return frame.ret();
}

GameScript g_script("scr_ini_modereset", &ScrIniModereset);

}  // namespace
